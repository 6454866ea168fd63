#include "platform/Exceptions.h"

#include <iterator>
#include <new>

RuntimeException::RuntimeException(QString message, int errorNumber)
    : Message(std::move(message)), ErrorNumber(errorNumber), what_(Message.toUtf8()) {}

const char* RuntimeException::what() const noexcept {
    return what_.constData();
}

QString exceptionKindName(const std::exception& e) {
    // Searched from the end of the list: a kind stands after its base there, so the most
    // derived kind the exception is an instance of answers first.
    struct Kind {
        bool (*is)(const std::exception&);
        const char* name;
    };
#define CHOR_EXCEPTION_ROW(Name, Base, ReportName)                                                 \
    Kind{[](const std::exception& x) { return dynamic_cast<const Name*>(&x) != nullptr; },         \
         ReportName},
    static const Kind kinds[] = {CHOR_EXCEPTION_KINDS(CHOR_EXCEPTION_ROW)};
#undef CHOR_EXCEPTION_ROW
    for (auto k = std::rbegin(kinds); k != std::rend(kinds); ++k)
        if (k->is(e))
            return k->name ? QString::fromLatin1(k->name) : QStringLiteral("RuntimeException");
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return QStringLiteral("OutOfMemoryException");
    return QStringLiteral("RuntimeException");
}
