#include "plans/scripts/DadosScriptSimplesNacional.h"

#include <charconv>
#include <memory>

#include "core/uOKA_BASE_TNATOPCONFSNDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

TDadosScriptSimplesNacional::TDadosScriptSimplesNacional(TComponent* prOwner, TDAOFactory* prDAOEmpresaSql)
    : TDadosScriptPadrao(prOwner), FDAOEmpresaSQL(prDAOEmpresaSql) {
  FDAONATOPCONFSN = TOKA_BASE_TNATOPCONFSNMGR::CreateMGR(this, true, false);
  const std::string wAtividades = TOKA_BASE_TNATOPCONFSNMGR::GetAtividadeSN(FDAOEmpresaSQL, nullptr);
  const int wPlano = FDAOEmpresaSQL ? PlanoSNDaEmpresa(*FDAOEmpresaSQL) : 1;
  FDAONATOPCONFSN->GetConsultaLan(wAtividades, 0, 0, 0, 0, wPlano);
}

void TDadosScriptSimplesNacional::Inicializa() {
  FCodNat.clear();
  FAcaoItemLanc = false;
  FChaveTroca = 0;
  FCodBaseSN = 0;
  FCodAtivSimpNac = 0;
  FCodConfSN = 0;
}

bool TDadosScriptSimplesNacional::ConfiguraSimplesNacional() {
  if (FCodNat.empty()) return false;
  int wNat = 0;
  const std::string n = Trim(FCodNat);
  const auto r = std::from_chars(n.data(), n.data() + n.size(), wNat);
  if (r.ec != std::errc() || r.ptr != n.data() + n.size()) return false;
  {
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    TTextoSQL w("select BDNAOLEVARSN from OKA_BASE_TNATOP where BDCODNAT = ");
    w << wNat;
    q->CommandText(w.Texto());
    q->First();
    if (!q->Eof() && !q->Fields(0).IsNull() && UpperCase(Trim(q->Fields(0).AsString())) == "TRUE") return false;
  }
  FCodBaseSN = FCodAtivSimpNac = FCodConfSN = 0;
  FCODTIPOIMPPIS = FCODTIPOIMPCOFINS = FCODTIPOIMPCSLL = FCODTIPOIMPICMS = 0;
  FCODTIPOIMPINSSCPP = FCODTIPOIMPIRPJ = FCODTIPOIMPIPI = FCODTIPOIMPISS = 0;
  FCODPLANOCONFSN = 1;
  int wLinhas = 0;
  bool wPreponderante = false;
  TOKA_BASE_TNATOPCONFSNMGR& c = *FDAONATOPCONFSN;
  auto wInt = [&](const char* prCampo) {
    const TField* f = c.FindField(prCampo);
    return f && !f->IsNull() ? f->AsInteger() : 0;
  };
  auto wToma = [&] {
    FCodAtivSimpNac = wInt("BDCODATIVSIMPNAC");
    FCodConfSN = wInt("BDCODCONFSN");
    FCodBaseSN = wInt("BDCODBASESN");
    FCODPLANOCONFSN = wInt("BDCODPLANOCONFSN");
    FCODTIPOIMPPIS = wInt("BDCODTIPOIMPPIS");
    FCODTIPOIMPCOFINS = wInt("BDCODTIPOIMPCOFINS");
    FCODTIPOIMPCSLL = wInt("BDCODTIPOIMPCSLL");
    FCODTIPOIMPICMS = wInt("BDCODTIPOIMPICMS");
    FCODTIPOIMPINSSCPP = wInt("BDCODTIPOIMPINSSCPP");
    FCODTIPOIMPIRPJ = wInt("BDCODTIPOIMPIRPJ");
    FCODTIPOIMPIPI = wInt("BDCODTIPOIMPIPI");
    FCODTIPOIMPISS = wInt("BDCODTIPOIMPISS");
  };
  // The nature's rows (read whole: their order in the list is not relied on).
  for (c.First(); !c.Eof(); c.Next()) {
    if (wInt("BDCODNAT") != wNat) continue;
    ++wLinhas;
    if (FCodBaseSN == 0) wToma();
    const TField* p = c.FindField("BDPREPONDERANTE");
    if (p && !p->IsNull() && p->AsString() == "TRUE") {
      wToma();
      wPreponderante = true;
      break;
    }
  }
  if (wPreponderante || wLinhas == 1) return true;
  if (FInconsistencias) {
    if (wLinhas == 0)
      FInconsistencias->Add_Erro("Base do simples nacional não cadastrada para natureza " + FCodNat);
    else
      FInconsistencias->Add_Erro("Não existe base preponderante para natureza " + FCodNat);
  }
  return false;
}

}  // namespace escrita
