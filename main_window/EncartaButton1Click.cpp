#include "main_window/EncartaButton1Click.h"

#include "report/FillReport.h"
#include "report/Izv_unit.h"
#include "widgets/Feedback.h"

void EncartaButton1Click(const design::TDesignRecords& form1, TIzvFrm& izvFrm,
                         TFeedback& feedback) {
    if (izvFrm.QR1.IsProducing()) return;
    try {
        FillReport(izvFrm, form1);
    } catch (const design::TCalcFault& fault) {
        feedback.Error(QString::fromStdString(fault.Message()));
        return;
    }
    izvFrm.QR1.Preview();
}
