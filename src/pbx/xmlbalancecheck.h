#pragma once
// Check of one received frame before anything of it is dispatched: the XML reader reads the
// whole frame, counting the elements it opens and closes; a frame it rejects anywhere (an
// undefined entity, a malformed attribute, a document type inside the frame, an end tag that
// does not match) counts as unbalanced, so that no handler sees a part of it. Entities are never
// declared by a frame: only XML's own and character references are read.

#include <QString>

class XmlBalanceCheck
{
public:
    // 0 when the frame is whole; otherwise the number of elements open where the reader stopped
    // (at least 1). An empty text (a frame no codec could decode) counts as whole.
    static int unbalancedDepth(const QString &text);
};
