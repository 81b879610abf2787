#include "import/nfse/uDadosMovSerIPMDBMGR.h"

#include <memory>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

// ---- registries --------------------------------------------------------------------------------

TOKA_BASE_TTABTIPODOCIPMMGR* TOKA_BASE_TTABTIPODOCIPMMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABTIPODOCIPMMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTABTIPODOCIPM", prCad, false, false, "", "tbOKA_BASE_TTABTIPODOCIPM"));
}

TOKA_BASE_TTABTIPODOCIPMMGR* TOKA_BASE_TTABTIPODOCIPMMGR::CreateMgrFirst0(TComponent* prOwner, bool prCad) {
  auto* w = CreateMgr(prOwner, prCad);
  w->CommandText("select first 0 * from OKA_BASE_TTABTIPODOCIPM", eaOpen);
  return w;
}

void TOKA_BASE_TTABTIPODOCIPMMGR::SetConsulta() { CommandText("select * from OKA_BASE_TTABTIPODOCIPM", eaOpen); }

namespace uDadosMovSerIPMDBMGR_ {

// The rows of a city (or, with prCidade 0, the rows without a city) of the greatest reference not
// after prReferencia.
std::string SQLTiposDocumento(int prCidade, int prReferencia) {
  // Columns in the table's order: BDTIPODOC, BDCODCID, BDREFERENCIA, BDCODTIPODOCEXP, BDDESCRICAO.
  const std::string wCond = prCidade > 0 ? "BDCODCID = " + std::to_string(prCidade) : std::string("BDCODCID IS NULL");
  std::string s = "select BDTIPODOC, BDCODCID, BDREFERENCIA, BDCODTIPODOCEXP, BDDESCRICAO from OKA_BASE_TTABTIPODOCIPM where " + wCond;
  s += " and BDREFERENCIA = (SELECT MAX(IPM.BDREFERENCIA) FROM OKA_BASE_TTABTIPODOCIPM IPM WHERE IPM." + wCond +
       " AND IPM.BDREFERENCIA <= " + std::to_string(prReferencia) + ")";
  return s;
}

}  // namespace uDadosMovSerIPMDBMGR_

using namespace uDadosMovSerIPMDBMGR_;

void TOKA_BASE_TTABTIPODOCIPMMGR::GetConsulta(int prCidade, int prReferencia) {
  CommandText(SQLTiposDocumento(prCidade, prReferencia), eaOpen);
  if (IsEmpty()) CommandText(SQLTiposDocumento(0, prReferencia), eaOpen);
}

int TOKA_BASE_TTABTIPODOCIPMMGR::TipoDocumento(TConexaoBanco& prConexao, int prCidade, const std::string& prCodigoExp,
                                              int prReferencia) {
  // The file's code is a number: "01" is the registry's "1". Compared here, never pasted into SQL.
  const std::string wCodigo = Trim(prCodigoExp);
  int wNumero = 0;
  const bool wNumerico = TryStrToInt(wCodigo, wNumero);
  if (wCodigo.empty()) return 0;
  for (const int wCidade : {prCidade, 0}) {
    if (wCidade == prCidade && prCidade <= 0) continue;
    for (const auto& l : prConexao.ConsultaSQL(SQLTiposDocumento(wCidade, prReferencia))) {
      const std::string wExp = l[3].IsNull() ? std::string() : Trim(l[3].AsString());
      int n = 0;
      if (wExp == wCodigo || (wNumerico && TryStrToInt(wExp, n) && n == wNumero))
        return static_cast<int>(l[0].AsInt64Def());
    }
  }
  return 0;
}

TOKA_BASE_TTABSITTRIBIPMMGR* TOKA_BASE_TTABSITTRIBIPMMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_BASE_TTABSITTRIBIPMMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTABSITTRIBIPM", prCad, false, false, "", "TBOKA_BASE_TTABSITTRIBIPM"));
  w->CommandText("select * from OKA_BASE_TTABSITTRIBIPM", eaOpen);
  return w;
}

// ---- per-entry document type -------------------------------------------------------------------

TOKA_EMP_TMOVSERCABIPMMGR* TOKA_EMP_TMOVSERCABIPMMGR::CreateMgr(TComponent* prOwner, bool prCad, int prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVSERCABIPMMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSERCABIPM", prCad, prCad && prIntegracao != 0, false, "", "tbOKA_EMP_TMOVSERCABIPM"));
  if (prCad && prIntegracao != 0) w->SetNameFieldsContainerDadosISS("fcMOVSERIPMISS");
  return w;
}

bool TOKA_EMP_TMOVSERCABIPMMGR::Inicializa() {
  TOKA_EMP_TMOVSERCABIPM::Inicializa();
  FCodigoDocumentoIPM = nullptr;
  return true;
}

void TOKA_EMP_TMOVSERCABIPMMGR::SetDados() {
  TOKA_EMP_TMOVSERCABIPM::SetDados();
  const Variant v = GetValorEdit(FCodigoDocumentoIPM);
  if (!v.IsNull()) SetTIPODOC(v);
}

void TOKA_EMP_TMOVSERCABIPMMGR::CarregarDados() {
  if (IsEmpty() || GetRecNo() < 1) return;
  const Variant v = GetTIPODOC();
  if (!v.IsNull() && v.AsInt64Def() > 0) MostraCodigoEdit(FCodigoDocumentoIPM, static_cast<int>(v.AsInt64Def()));
}

void TOKA_EMP_TMOVSERCABIPMMGR::Show(TComponent* prSender) {
  SetNomeForm("TfrDadosMovSerCabIPM");
  TOKA_EMP_TMOVSERCABIPM::Show(prSender);
}

void TOKA_EMP_TMOVSERCABIPMMGR::OnGridItensMostraDado(const std::string& prNomeCampo, bool prEmFoco,
                                                      std::string& prConteudo) {
  TOKA_EMP_TMOVSERCABIPM::OnGridItensMostraDado(prNomeCampo, prEmFoco, prConteudo);
  if (UpperCase(prNomeCampo) != "BDTIPODOC") return;
  int wTipo = 0;
  if (!TryStrToInt(Trim(prConteudo), wTipo) || wTipo <= 0) return;
  const auto r = Conexao().ConsultaSQL(
      "select BDCODTIPODOCEXP, BDDESCRICAO from OKA_BASE_TTABTIPODOCIPM where BDTIPODOC = " + std::to_string(wTipo));
  if (r.empty()) return;
  prConteudo = (r[0][0].IsNull() ? std::string() : r[0][0].AsString()) + " - " +
               (r[0][1].IsNull() ? std::string() : r[0][1].AsString());
}

// ---- per-item tax situation --------------------------------------------------------------------

TOKA_EMP_TMOVSERIPMMGR* TOKA_EMP_TMOVSERIPMMGR::CreateMgr(TComponent* prOwner, bool prCad, int prIntegracao) {
  return CriaMgrTabela<TOKA_EMP_TMOVSERIPMMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSERIPM", prCad, prIntegracao != 0, false, "", "tbOKA_EMP_TMOVSERIPM"));
}

bool TOKA_EMP_TMOVSERIPMMGR::Inicializa() {
  TOKA_EMP_TMOVSERIPM::Inicializa();
  FCODSIT_MGR = nullptr;
  FTributo = nullptr;
  return true;
}

void TOKA_EMP_TMOVSERIPMMGR::SetDAOSitTribIPM(TOKA_BASE_TTABSITTRIBIPMMGR* prDAO) {
  if (prDAO == FDAOSitTribIPM) return;
  delete FDAOSitTribIPM;
  FDAOSitTribIPM = prDAO;
}

void TOKA_EMP_TMOVSERIPMMGR::SetDados() {
  TOKA_EMP_TMOVSERIPM::SetDados();
  const int wSit = GetInteiroEdit(FCODSIT_MGR, 0);
  if (wSit > 0) SetCODSIT(Variant(wSit));
  if (FTributo) SetTributaISS(FTributo->Checked() ? "TRUE" : "FALSE");
}

void TOKA_EMP_TMOVSERIPMMGR::CarregarDados() {
  if (IsEmpty() || GetRecNo() < 1) return;
  const Variant v = GetCODSIT();
  if (!v.IsNull() && v.AsInt64Def() > 0) MostraCodigoEdit(FCODSIT_MGR, static_cast<int>(v.AsInt64Def()));
  if (FTributo) FTributo->SetChecked(UpperCase(Trim(GetTributaISS())) == "TRUE");
}

void TOKA_EMP_TMOVSERIPMMGR::Show(TComponent* prSender) {
  SetNomeForm("TfrDadosMovSerIPM");
  TOKA_EMP_TMOVSERIPM::Show(prSender);
}

void TOKA_EMP_TMOVSERIPMMGR::ShowGridImportacao(TComponent* prSender) {
  if (IsEmpty()) {
    DlgInfOk(cMsgSemDadosImportacao);
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoGrid_LancamentoISSIPM", prSender ? prSender : Owner(),
                                      {TObjetoTela(this)});
}

void TOKA_EMP_TMOVSERIPMMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVSERIPM::GetInconsistenciaRegistroDAO(prLista);
  if (!prLista || IsEmpty() || !FDAOSitTribIPM) return;
  const Variant v = GetCODSIT();
  if (v.IsNull() || v.AsInt64Def() <= 0) return;
  if (FDAOSitTribIPM->SearchKey("BDCODSIT", {v})) return;
  const TListaPK wPK = GetObjListaPK();
  prLista->Add_Atencao("Item de lançamento - chave '" + FieldByName("BDCHAVE").AsString() +
                           "': Código situação (IPM) não existente na base ou inconsistente!",
                       false, &wPK);
}

// ---- the import writer of the item rows ---------------------------------------------------------

void TImportacaoLancamentoIMP::InicializaVariaveis() {
  TImportacaoLancamentoItensISSPadrao::InicializaVariaveis();
  FCODSITLay = -1;
  FTributoISSLay.clear();
}

void TImportacaoLancamentoIMP::SetRegistro() {
  auto* wItem = dynamic_cast<TOKA_EMP_TMOVSERIPMMGR*>(FDAOMovSerISS);
  if (!wItem) return;
  TImportacaoLancamentoItensISSPadrao::SetRegistro();
  if (FCODSITLay >= 0) {
    wItem->SetCODSIT(Variant(FCODSITLay));
    if (!wItem->GetDAOSitTribIPM()) wItem->SetDAOSitTribIPM(TOKA_BASE_TTABSITTRIBIPMMGR::CreateMgr(wItem, false));
  }
  // The declaration reads whether the item is taxed in the company's city: kept with the row.
  if (!FTributoISSLay.empty()) wItem->SetTributaISS(FTributoISSLay);
  wItem->Post();
}

void TImportacaoLancamentoIMP::SetDadosItens(int prCodEmp, int prChaveLancamento, int prOrdem) {
  TImportacaoLancamentoItensISSPadrao::SetDadosItens(prCodEmp, prChaveLancamento, prOrdem);
  if (FClientDataSetISS && !FClientDataSetISS->IsEmpty())
    if (TField* f = FClientDataSetISS->FindField("BDCODSIT"))
      if (!f->IsNull()) FCODSITLay = f->AsInteger();
  SetRegistro();
}

}  // namespace escrita
