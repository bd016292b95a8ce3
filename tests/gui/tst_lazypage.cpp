// A page that makes its controls when it is first shown: nothing before, its controls filled while it is still
// hidden when it is brought forward as a tab, and its controls shown and laid out at the page's size however it
// comes to be shown.
#include "ui/pagekit.h"

#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

class SamplePage : public zv::ui::LazyPage {
public:
    SamplePage()
    {
        connect(this, &LazyPage::built, this, [this] {
            visibleWhenBuilt = isVisible();
            label->setText(QStringLiteral("filled"));
        });
    }

    QLabel* label = nullptr;
    bool visibleWhenBuilt = true;

protected:
    void makeControls() override
    {
        label = new QLabel(this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(label);
    }
};

} // namespace

class TestLazyPage : public QObject {
    Q_OBJECT

private slots:
    void builtWhenFirstShown_data()
    {
        QTest::addColumn<bool>("asTab");
        QTest::newRow("its tab chosen") << true;
        QTest::newRow("shown with its window") << false;
    }

    void builtWhenFirstShown()
    {
        QFETCH(bool, asTab);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* page = new SamplePage;
        QTabWidget* tabs = nullptr;
        if (asTab) {
            tabs = new QTabWidget;
            tabs->addTab(new QWidget, QStringLiteral("First"));
            tabs->addTab(page, QStringLiteral("Lazy"));
            layout->addWidget(tabs);
        } else {
            layout->addWidget(page);
        }
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (asTab) {
            QVERIFY2(!page->isBuilt() && !page->label, "made before its tab was chosen");
            tabs->setCurrentWidget(page);
            // Filled before it was shown, so it is laid out once, with its content.
            QVERIFY(page->isBuilt());
            QVERIFY(!page->visibleWhenBuilt);
        }
        QVERIFY(page->label);
        QTRY_VERIFY(page->label->isVisible());
        QCOMPARE(page->label->text(), QStringLiteral("filled"));
        QCOMPARE(page->label->geometry(), page->rect());
    }
};

QTEST_MAIN(TestLazyPage)
#include "tst_lazypage.moc"
