// The one-line cell painter as a list shows it: the text in its cell's alignment, shortened to its own cell when it
// is too long for it, and in the selection's text colour on a selected row.
#include "ui/onelinedelegate.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace {

constexpr int kColumnWidth = 120;

struct Ink {
    int left = -1; // the first and last pixel columns of the cell where something other than the background is
    int right = -1;
};

Ink inkIn(const QImage& image, const QRect& cell, const QColor& background)
{
    Ink ink;
    for (int x = cell.left(); x <= cell.right(); ++x)
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            if (image.pixelColor(x, y) != background) {
                if (ink.left < 0)
                    ink.left = x;
                ink.right = x;
                break;
            }
    return ink;
}

bool hasColour(const QImage& image, const QRect& cell, const QColor& colour)
{
    const auto near = [](int a, int b) { return std::abs(a - b) <= 24; };
    for (int x = cell.left(); x <= cell.right(); ++x)
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (near(c.red(), colour.red()) && near(c.green(), colour.green()) && near(c.blue(), colour.blue()))
                return true;
        }
    return false;
}

// A list of two columns, the first holding `text` in `alignment`, the second empty, painted by the delegate.
struct List {
    QStandardItemModel model{1, 2};
    QTableView view;

    List(const QString& text, Qt::Alignment alignment)
    {
        auto* item = new QStandardItem(text);
        item->setTextAlignment(alignment);
        model.setItem(0, 0, item);
        model.setItem(0, 1, new QStandardItem());
        view.setModel(&model);
        view.setItemDelegate(new zv::ui::OneLineDelegate(&view));
        view.setShowGrid(false);
        view.setFocusPolicy(Qt::NoFocus); // no focus frame around the current cell
        view.horizontalHeader()->hide();
        view.verticalHeader()->hide();
        view.setColumnWidth(0, kColumnWidth);
        view.setColumnWidth(1, kColumnWidth);
        view.resize(2 * kColumnWidth + 40, 80);
    }

    QImage shown()
    {
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            return {};
        return view.viewport()->grab().toImage();
    }
};

} // namespace

class TestOneLineDelegate : public QObject {
    Q_OBJECT

private slots:
    void textSitsInItsCell_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::newRow("a number on the right") << QStringLiteral("85.3") << int(Qt::AlignRight | Qt::AlignVCenter);
        QTest::newRow("a date on the left") << QStringLiteral("17 Dec 2026") << int(Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow("a name too long for the cell")
            << QStringLiteral("Cheese, swiss, a food whose name is far too long for this cell")
            << int(Qt::AlignLeft | Qt::AlignVCenter);
    }

    void textSitsInItsCell()
    {
        QFETCH(QString, text);
        QFETCH(int, alignment);
        List list(text, Qt::Alignment(alignment));
        const QImage image = list.shown();
        QVERIFY(!image.isNull());
        const QColor background = list.view.palette().color(QPalette::Base);
        const QRect cell = list.view.visualRect(list.model.index(0, 0));
        const QRect neighbour = list.view.visualRect(list.model.index(0, 1));
        const Ink ink = inkIn(image, cell, background);
        QVERIFY2(ink.left >= 0, "no text drawn");
        const int textWidth = list.view.fontMetrics().horizontalAdvance(text);
        if (textWidth < cell.width() - 10) {
            // Its own width, at the side it is aligned to, a few pixels in.
            QVERIFY(std::abs((ink.right - ink.left) - textWidth) <= 3);
            if (alignment & Qt::AlignRight)
                QVERIFY2(cell.right() - ink.right <= 6, qPrintable(QString::number(cell.right() - ink.right)));
            else
                QVERIFY2(ink.left - cell.left() <= 6, qPrintable(QString::number(ink.left - cell.left())));
        } else {
            // Shortened to the cell: it fills it and leaves the next cell clean.
            QVERIFY(ink.right - ink.left >= cell.width() - 20);
            QCOMPARE(inkIn(image, neighbour, background).left, -1);
        }
    }

    void selectedRowUsesTheSelectionsTextColour()
    {
        List list(QStringLiteral("88.0"), Qt::AlignRight | Qt::AlignVCenter);
        QImage plain = list.shown();
        QVERIFY(!plain.isNull());
        const QRect cell = list.view.visualRect(list.model.index(0, 0));
        const QPalette palette = list.view.palette();
        QVERIFY(hasColour(plain, cell, palette.color(QPalette::Text)));

        list.view.selectRow(0);
        const QImage selected = list.view.viewport()->grab().toImage();
        QVERIFY(hasColour(selected, cell, palette.color(QPalette::HighlightedText)));
        QVERIFY(!hasColour(selected, cell, palette.color(QPalette::Text)));
    }
};

QTEST_MAIN(TestOneLineDelegate)
#include "tst_onelinedelegate.moc"
