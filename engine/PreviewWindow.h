#pragma once
// A preview window as its report sees it. The report form makes one for every preview request
// through the maker the program hands it, sets `Report`, gives the window's page view the
// document and shows the window; the window itself (preview/frmPrv_unit.h) and its page view are
// no concern of the report's.

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class TQRPrinter;
class TQuickRep;

class TPreviewWindow : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    TQuickRep* Report = nullptr;  // set by the report form before showing; not owned
    // The document the page view shows (null before the first), and handing it one.
    virtual TQRPrinter* Document() const = 0;
    virtual void SetDocument(TQRPrinter* document) = 0;
};

using TPreviewWindowMaker = std::function<std::unique_ptr<TPreviewWindow>()>;

// A report's preview request as the calculation report and the winding sheet answer it: a new
// window made by `make`, kept in `windows` (closing only hides it), showing `document` of
// `report` without being modal. The window owns the document and lets it go when it is closed.
TPreviewWindow* OpenPreviewWindow(const TPreviewWindowMaker& make, TQuickRep& report,
                                  TQRPrinter* document,
                                  std::vector<std::unique_ptr<TPreviewWindow>>& windows);

}  // namespace engine
