// The Simples Nacional revenue bases of the exits an NF-e run staged: for a company in the Simples
// Nacional the rows of the session's exits are rebuilt from the company's configuration plan before
// the review confirms them.

#include <memory>
#include <string>

#include "entries/headers/uLancamentoSaidaDB.h"
#include "import/nfe/uXMLImportNFe.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/uEditData.h"
#include "simples/uAtualizacaoBasesSNDBMGR.h"

namespace escrita {

void TXMLImportNFe::CriaLancamentosSimplesNacional() {
  if (FCodEmp <= 0 || !LancamentoSaidaDAO || LancamentoSaidaDAO->GetSessaoImp() <= 0) return;
  {
    // Enrolled in the Simples Nacional: framing 1 or 2.
    TTextoSQL w("SELECT BDCODENQFED FROM TEMPRESAS WHERE BDCODEMP = ");
    w << FCodEmp;
    const auto l = TConexaoBanco::Atual().ConsultaSQL(w.Texto());
    if (l.empty() || l[0][0].IsNull()) return;
    const int wEnq = l[0][0].AsInteger();
    if (wEnq != 1 && wEnq != 2) return;
  }
  if (FStatus) FStatus->setPrimaryStatusLabel("Gerando bases do simples nacional...");
  // The company and the run's dates as the rebuild reads them (its own edits, freed with it).
  std::unique_ptr<TAtualizacaoBasesSNSaidaMGR> m(TAtualizacaoBasesSNSaidaMGR::CreateMgr(this, true));
  auto* wEmp = new TEdit_Codigo_Search_KVT(m.get());
  wEmp->SetValor(FCodEmp);
  auto* wIni = new TEdit_Date_Padrao_KVT(m.get());
  auto* wFin = new TEdit_Date_Padrao_KVT(m.get());
  wIni->SetData(GetDataIniPeriodo());
  wFin->SetData(GetDataFimPeriodo());
  m->SetEditCodEmp(wEmp);
  m->SetEditDataIni(wIni);
  m->SetEditDataFin(wFin);
  m->SetSessaoImp(LancamentoSaidaDAO->GetSessaoImp());
  m->SetInconsistencias(GetInconsistenciasKVT());
  m->Execute();
}

}  // namespace escrita
