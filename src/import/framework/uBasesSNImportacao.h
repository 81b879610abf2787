#pragma once
// The Simples Nacional revenue bases of the exits an import run staged in its session: for a
// company enrolled in the Simples Nacional (framing 1 or 2) the bases of the session's exits of
// the period are computed before the review confirms them. Nothing for another company or
// without a session.

#include "platform/rtl/DateTime.h"

namespace escrita {

class TComponent;
class TDAOFactory;
class TImportacaoItemLancamentoSaida;
class TInconsistencias_KVT;
class TOKA_EMP_TPLANILHASNDEBMGR;
class TfrStatusProcesso;

void GeraBasesSNSaidasImportacao(int prCodEmp, TDateTime prIni, TDateTime prFim, int prSessao,
                                 TInconsistencias_KVT* prInconsistencias, TfrStatusProcesso* prStatus);

// The Simples Nacional debit sheet of an import's exits (a transport annulment, 5206): a manager
// (owned by prDono) whose rows go with the exits' session prSessao, handed to the exit item writer,
// which writes a row per line of a company in the Simples Nacional.
TOKA_EMP_TPLANILHASNDEBMGR* CriaPlanilhaSNDebitoImportacao(TComponent* prDono, TImportacaoItemLancamentoSaida* prItens,
                                                          int prSessao, TInconsistencias_KVT* prInconsistencias);
// The sheet's rows held in memory reach the session with the exits flushed (under their keys).
void GravaPlanilhaSNDebitoSessao(TDAOFactory* prPlanilha);

}  // namespace escrita
