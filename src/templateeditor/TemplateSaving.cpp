/*
 * Provides the fallback as one function-local static object, so each call returns the same
 * instance and callers never delete it.
 */
#include "templateeditor/TemplateSaving.h"

#include <QtGlobal>

TemplateSaving::~TemplateSaving() = default;

TemplateSaving& TemplateSaving::fallback() {
    class None final : public TemplateSaving {
    public:
        void saveAsTemplate(ShowPreparationWindow*, cShow*) override {
            qWarning("no template save dialog: the show is not saved as a template");
        }
    };
    static None none;
    return none;
}
