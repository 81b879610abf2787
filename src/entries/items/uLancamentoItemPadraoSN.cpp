// Simples Nacional rows of an item line (written from a chosen base configuration, deleted by item)
// and whether the company accounts the tax of the Simples Nacional guide.

#include <string>

#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "entries/items/uOKA_EMP_TMOVPADRAOSN.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uLancamentoItemPadraoSN_ {
// A code column copied as an integer, or null when blank.
void CopiaInteiro(TDAOFactory* prFonte, const char* prCampo, TDAOFactory* prDestino, const char* prDestinoCampo) {
  TField* f = prFonte->FindField(prCampo);
  TField* d = prDestino->FindField(prDestinoCampo);
  if (!f || !d) return;
  const std::string w = Trim(f->AsString());
  if (f->IsNull() || w.empty())
    d->Clear();
  else
    d->SetAsInteger(f->AsInteger());
}
}  // namespace uLancamentoItemPadraoSN_

TOKA_EMP_TMOVPADRAOSNMGR* TLancamentoItemPadraoMGR::GetSimplesNacional() {
  if (FSimplesNacional) return FSimplesNacional;
  // The aggregate of that class (the cast tells the class without comparing its names).
  for (TDAOFactory* d : GetAggregates())
    if (auto* s = dynamic_cast<TOKA_EMP_TMOVPADRAOSNMGR*>(d)) return s;
  return nullptr;
}

void TLancamentoItemPadraoMGR::InsertSimplesNacional2(TCustomEdit* prEditNatureza, TDAOFactory* prFonte) {
  using uLancamentoItemPadraoSN_::CopiaInteiro;
  TOKA_EMP_TMOVPADRAOSNMGR* sn = GetSimplesNacional();
  if (!sn || !prFonte) return;
  // 1. A cancelled document gets no row.
  if (FParent) {
    if (TField* f = FParent->FindField("BDCODSITNF"))
      if (TVerificaoNotasCanceladas::IsCancelada(f->AsInteger())) return;
  }
  // 2. A municipal activity's configuration (service items) or a nature's.
  const bool wAtividade =
      prFonte->FindField("BDCODATVM") && prFonte->FindField("BDCODCONFATVMSN") && prFonte->FindField("BDCODCID");
  // 3. The row.
  sn->SetIndexFieldNamesProperty("BDCODEMP;BDCHAVE;BDORDEM;BDCHAVESN");
  sn->Append();
  sn->SetCODEMP(GetCODEMP());
  sn->SetCHAVE(GetCHAVE());
  sn->SetORDEM(GetORDEM());
  sn->SetCHAVESN(1);
  CopiaInteiro(prFonte, "BDCODBASESN", sn, "BDCODBASESN");
  CopiaInteiro(prFonte, "BDCODPLANOCONFSN", sn, "BDCODPLANOCONFSN");
  sn->SetVLRBASE(GetVLRCONTAB());
  for (const char* c : {"BDCODTIPOIMPPIS", "BDCODTIPOIMPCOFINS", "BDCODTIPOIMPCSLL", "BDCODTIPOIMPICMS",
                        "BDCODTIPOIMPINSSCPP", "BDCODTIPOIMPIRPJ", "BDCODTIPOIMPIPI", "BDCODTIPOIMPISS"})
    CopiaInteiro(prFonte, c, sn, c);
  CopiaInteiro(prFonte, "BDCODATIVSIMPNAC", sn, "BDCODATIVSIMPNAC");
  // 4. A nature's configuration: the nature of the edit (without its mask) and its configuration.
  if (!wAtividade) {
    std::string wDigitos;
    if (prEditNatureza)
      for (char c : prEditNatureza->Text())
        if (c >= '0' && c <= '9') wDigitos += c;
    if (!wDigitos.empty() && wDigitos.size() <= 9) sn->SetCODNAT(std::stoi(wDigitos));
    if (prFonte->FindField("BDCODCONFSN")) CopiaInteiro(prFonte, "BDCODCONFSN", sn, "BDCODCONFSN");
  }
  // 5. City, activity configuration and municipal activity.
  CopiaInteiro(prFonte, "BDCODCID", sn, "BDCODCID");
  if (sn->FindField("BDCODCONFATVMSN")) CopiaInteiro(prFonte, "BDCODCONFATVMSN", sn, "BDCODCONFATVMSN");
  CopiaInteiro(prFonte, "BDCODATVM", sn, "BDCODATVM");
  // 6.
  sn->Post();
}

void TLancamentoItemPadraoMGR::DeleteSimplesNacional(int prCodEmp, int prChave, int prOrdem) {
  TOKA_EMP_TMOVPADRAOSNMGR* sn = GetSimplesNacional();
  if (!sn) return;
  TTextoSQL w("delete from ");
  w.Identificador(sn->GetTableNamePhysicist());
  w << " where bdcodemp = " << prCodEmp << " and bdchave = " << prChave << " and bdordem = " << prOrdem;
  Conexao().ExecSQL(w.Texto());
}

bool TLancamentoItemPadraoMGR::ContabilizaGuiaSN(TEdit_Codigo_Search_KVT* prEditEmpresa, int prReferencia,
                                                 bool prForcado, int prTipoIntICMS, const std::string& prCampo) {
  // The configuration column comes from the program's two names only.
  const bool wICMS = SameText(prCampo, "BDTIPOINTICMS");
  const bool wISS = SameText(prCampo, "BDTIPOINTISS");
  const int wEmp = prEditEmpresa && prEditEmpresa->GetCodigo() > 0 ? prEditEmpresa->GetCodigo() : GetCODEMP();
  if (wEmp != FEmpGuiaSN || prReferencia != FRefGuiaSN) {
    FEmpGuiaSN = wEmp;
    FRefGuiaSN = prReferencia;
    FCampoGuiaSN = wISS ? "BDTIPOINTISS" : "BDTIPOINTICMS";
    TTextoSQL w(" SELECT ");
    w << "     EMP.BDCONTABGUIAMUN, EMP.BDCODENQFED, CONF.";
    w.Identificador(FCampoGuiaSN);
    w << " FROM ";
    w << "     (SELECT "
      << "          FED.BDCONTABGUIAMUN, EMPREF.BDCODPLANOONLINE, ENQ.BDCODENQFED "
      << "      FROM "
      << "          (SELECT FIRST 1 "
      << "               EMPREF.BDCODEMP, EMPREF.BDREFEMP, EMPREF.BDCODPLANOONLINE "
      << "           FROM "
      << "               TEMPRESAS_REF EMPREF "
      << "           WHERE EMPREF.BDCODEMP = " << wEmp << " AND "
      << "                 EMPREF.BDREFEMP <= " << prReferencia << "           ORDER BY EMPREF.BDREFEMP DESC) EMPREF "
      << "      LEFT JOIN "
      << "          OKA_BASE_TEMPPARFED FED ON (FED.BDCODEMP = EMPREF.BDCODEMP AND FED.BDREFEMP = EMPREF.BDREFEMP) "
      << "      LEFT JOIN "
      << "          TENQFED ENQ ON (ENQ.BDCODEMP = EMPREF.BDCODEMP AND ENQ.BDREFEMP = EMPREF.BDREFEMP)) EMP "
      << " LEFT JOIN "
      << "     TPLANO_CONF_ONLINE CONF ON (CONF.BDCODPLANOONLINE = EMP.BDCODPLANOONLINE) ";
    const auto l = Conexao().ConsultaSQL(w.Texto());
    ++FQtdConsultasGuiaSN;
    FDaoContabGuiaSN = l.empty() ? std::vector<Variant>() : l[0];
  }
  if (FDaoContabGuiaSN.size() < 3) return false;
  const int wEnq = FDaoContabGuiaSN[1].IsNull() ? 0 : static_cast<int>(FDaoContabGuiaSN[1].AsInt64Def());
  const bool wContabGuia = !FDaoContabGuiaSN[0].IsNull() && SameText(Trim(FDaoContabGuiaSN[0].AsStringDef()), "TRUE");
  if (!prForcado && (wEnq == 3 || !wContabGuia)) return false;
  // A manager asks for one field throughout; another field than the one read answers false.
  if (!SameText(prCampo, FCampoGuiaSN)) return false;
  const int wTipo = FDaoContabGuiaSN[2].IsNull() ? 0 : static_cast<int>(FDaoContabGuiaSN[2].AsInt64Def());
  if (wISS) return wTipo == 0;
  if (wICMS) return wTipo == prTipoIntICMS;
  return false;
}

}  // namespace escrita
