#pragma once
// The Simples Nacional revenue bases of the exits an import run staged in its session: for a
// company enrolled in the Simples Nacional (framing 1 or 2) the bases of the session's exits of
// the period are computed before the review confirms them. Nothing for another company or
// without a session.

#include "platform/rtl/DateTime.h"

namespace escrita {

class TInconsistencias_KVT;
class TfrStatusProcesso;

void GeraBasesSNSaidasImportacao(int prCodEmp, TDateTime prIni, TDateTime prFim, int prSessao,
                                 TInconsistencias_KVT* prInconsistencias, TfrStatusProcesso* prStatus);

}  // namespace escrita
