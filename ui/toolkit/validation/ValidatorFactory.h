#pragma once

#include "platform/xml/Node.h"
#include "ui/toolkit/validation/IValidator.h"

#include <memory>

class ITextResource;

/// Makes the validators whose type the toolkit does not know.
class ICustomValidatorFactory {
public:
    virtual ~ICustomValidatorFactory() = default;

    virtual std::unique_ptr<IValidator> Create(const xml::Node& controlData, const ITextResource* texts) = 0;
};

/// Makes the validator that the "Validator" child of a control element or of a ControlData element describes.
class CValidatorFactory {
public:
    /// Null when there is no such child, or when it cannot be read.
    static std::unique_ptr<IValidator> Create(const xml::Node& controlData, const ITextResource* texts,
                                              ICustomValidatorFactory* customFactory);
};
