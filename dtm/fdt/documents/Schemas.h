#pragma once

#include "platform/xml/Namespaces.h"

constexpr xml::Namespace kDtmParameterNamespace{L"dtmPara", L"x-schema:DTMParameterSchema.xml"};

/// What stands before and after the fdt:BusCategory elements of a protocols document.
constexpr std::wstring_view kProtocolsDocumentHead =
    L"<?xml version='1.0'?><FDT xmlns='x-schema:DTMProtocolsSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>"
    L"<fdt:BusCategories>";
constexpr std::wstring_view kProtocolsDocumentTail = L"</fdt:BusCategories></FDT>";
