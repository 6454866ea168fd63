#include "platform/Exceptions.h"

RuntimeException::RuntimeException(QString message, int errorNumber)
    : Message(std::move(message)), ErrorNumber(errorNumber), what_(Message.toUtf8()) {}

const char* RuntimeException::what() const noexcept {
    return what_.constData();
}
