#pragma once

#include <QGraphicsView>
#include <QObject>
#include <QPointer>
#include <QTextObjectInterface>

class QTextDocument;

namespace zv::planner {

// The month chart inside the printable month's document, drawn from the chart's own scene by the painter the
// document is drawn with: on a printer or a PDF writer the chart goes onto the page as lines, shapes and text at
// the device's resolution, as the table beside it does, not as a screen picture enlarged.
class ChartDocumentObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    // The object's type in the document's character formats.
    static constexpr int kType = QTextFormat::UserObject + 1;

    // Draws what `chart` shows at the time the document is drawn; owned by `document`.
    ChartDocumentObject(QGraphicsView* chart, QTextDocument* document);

    // Puts the chart where the document holds the image named `imageName`, as wide as the image was to be (in
    // the document's pixels); false when the document holds no such image.
    bool replaceImage(const QString& imageName);

    QSizeF intrinsicSize(QTextDocument* document, int positionInDocument, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int positionInDocument,
                    const QTextFormat& format) override;

private:
    QRectF chartArea() const;

    QPointer<QGraphicsView> m_chart;
    QTextDocument* m_document;
};

} // namespace zv::planner
