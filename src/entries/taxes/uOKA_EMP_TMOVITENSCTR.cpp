#include "entries/taxes/uOKA_EMP_TMOVITENSCTR.h"

#include <memory>

#include "core/uCnaeDBMGR.h"
#include "entries/sped/DecisaoSaidaSessao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

Variant GetAtividadePrevidenciariaPadrao(TDAOFactory& prDAO, int prCodCnae) {
  if (prCodCnae <= 0) return Variant();
  std::unique_ptr<TCnaeMGR> wCnae(TCnaeMGR::CreateMgr(nullptr, false));
  if (!wCnae->SelecionaCnae(prCodCnae)) return Variant();
  std::string wDigitos;
  for (char c : wCnae->GetCLASSIFICACAO())
    if (c >= '0' && c <= '9') wDigitos += c;
  wDigitos = wDigitos.substr(0, 5);
  if (wDigitos != "49213" && wDigitos != "49221") return Variant();
  return prDAO.Conexao().ValorSQL("SELECT FIRST 1 A.BDORDENATVPREV FROM OKA_BASE_TTABATVCONPREV A "
                                  "WHERE A.BDCODIGOATVPREV = " + QuotedStr("00000060") +
                                  " ORDER BY A.bddatainiprev DESC NULLS LAST");
}

namespace itensctr {
int CnaeEmpresa(TDAOFactory& prDAO, TCustomEdit* prEditEmpresa) {
  const int wEmp = TDadosComplementaresPadraoMGR::GetInteiroEdit(prEditEmpresa, 0);
  if (wEmp <= 0) return 0;
  return static_cast<int>(
      prDAO.Conexao().ValorSQL("SELECT BDCODCNAE FROM TEMPRESAS WHERE BDCODEMP = " + IntToStr(wEmp)).AsInt64Def());
}
void PoeAtividade(TCustomEdit* prEdit, const Variant& prAtividade) {
  if (!prEdit || prAtividade.IsNull()) return;
  TDadosComplementaresPadraoMGR::SetValorEdit(prEdit, static_cast<int>(prAtividade.AsInt64()));
  TDadosComplementaresPadraoMGR::SearchEdit(prEdit);
}
}  // namespace itensctr

// ---- exits --------------------------------------------------------------------------------------

TOKA_EMP_TMOVSAIITENSCTRMGR* TOKA_EMP_TMOVSAIITENSCTRMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                    bool prIntegracao, bool prHugeFileForTpIntegracao) {
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVSAIITENSCTRMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVSAIITENSCTR", prCad, prIntegracao, wHuge, "", "tbOKA_EMP_TMOVSAIITENSCTR"));
  if (prIntegracao && !wHuge)
    w->CommandText(
        "select first 0 BDCODEMP,BDCHAVE,BDORDEM,BDORDENATVPREV, cast(null as varchar(8)) as BDCODIGOATVPREV, "
        "cast(null as varchar(550)) as BDDESCPREV from OKA_EMP_TMOVSAIITENSCTR");
  return w;
}

TOKA_EMP_TMOVSAIITENSCTRMGR::~TOKA_EMP_TMOVSAIITENSCTRMGR() {
  FCODEMPMGR = FCHAVEMGR = FORDEMMGR = FORDENATVPREVMGR = nullptr;
}

bool TOKA_EMP_TMOVSAIITENSCTRMGR::Inicializa() {
  TOKA_EMP_TMOVSAIITENSCTR::Inicializa();
  FCODEMPMGR = FCHAVEMGR = FORDEMMGR = FORDENATVPREVMGR = nullptr;
  return true;
}

bool TOKA_EMP_TMOVSAIITENSCTRMGR::GravaTemporarioNaBase() {
  if (!GetHugeFileForTpIntegracao()) return TOKA_EMP_TMOVSAIITENSCTR::GravaTemporarioNaBase();
  CommitRetanning();
  const std::string wSessao = IntToStr(GetSessaoImp());
  // An exit edited again keeps one activity per item: the staged one replaces the stored one.
  const std::string wSQL =
      "MERGE INTO OKA_EMP_TMOVSAIITENSCTR T USING (SELECT C.BDCODEMP, C.BDEDITCHAVE AS BDCHAVE, C.BDORDEM, "
      "C.BDORDENATVPREV FROM " + GetTableName() + " C JOIN OKA_EMP_TMOVSAIITENS S ON (S.BDCODEMP = C.BDCODEMP AND "
      "S.BDCHAVE = C.BDEDITCHAVE AND S.BDORDEM = C.BDORDEM) WHERE C.BDSESSAO = " + wSessao +
      " AND " + SaidaCopiadaNaSessao("C").Texto() + ") N ON (T.BDCODEMP = N.BDCODEMP AND T.BDCHAVE = N.BDCHAVE AND T.BDORDEM = N.BDORDEM) "
      "WHEN MATCHED THEN UPDATE SET T.BDORDENATVPREV = N.BDORDENATVPREV "
      "WHEN NOT MATCHED THEN INSERT (BDCODEMP, BDCHAVE, BDORDEM, BDORDENATVPREV) "
      "VALUES (N.BDCODEMP, N.BDCHAVE, N.BDORDEM, N.BDORDENATVPREV)";
  return Executa_ScriptGravacao({wSQL}, "as atividades previdenciárias dos itens importados");
}

std::string TOKA_EMP_TMOVSAIITENSCTRMGR::GetDeleteHugeFileForTpIntegracao() {
  return "DELETE FROM " + GetTableName() + " C WHERE C.BDSESSAO = " + IntToStr(GetSessaoImp()) +
         " AND NOT " + SaidaMantidaNaSessao("C").Texto();
}

void TOKA_EMP_TMOVSAIITENSCTRMGR::SetDados() {
  if (GetState() == sdBrowserDAO || GetState() == sdNoneDAO)
    Append();
  else if (GetState() == sdEditDAO)
    Edit();
  SetCODEMP(GetInteiroEdit(FCODEMPMGR, 0));
  SetCHAVE(GetInteiroEdit(FCHAVEMGR, 0));
  SetORDEM(GetInteiroEdit(FORDEMMGR, 0));
  SetORDENATVPREV(GetValorEdit(FORDENATVPREVMGR));
  Post();
}

void TOKA_EMP_TMOVSAIITENSCTRMGR::CarregarDados() {
  if (IsEmpty()) return;
  const Variant wAtividade = GetORDENATVPREV();
  if (!wAtividade.IsNull()) {
    itensctr::PoeAtividade(FORDENATVPREVMGR, wAtividade);
    return;
  }
  if (FORDENATVPREVMGR) FORDENATVPREVMGR->Clear();
  if (GetState() == sdInsertDAO) SetValorATVPREV(itensctr::CnaeEmpresa(*this, FCODEMPMGR));
}

void TOKA_EMP_TMOVSAIITENSCTRMGR::SetValorATVPREV(int prCodCnae) {
  itensctr::PoeAtividade(FORDENATVPREVMGR, GetAtividadePrevidenciariaPadrao(*this, prCodCnae));
}

void TOKA_EMP_TMOVSAIITENSCTRMGR::ClickCTRItens(TComponent* prSender, TDAOFactory* prItem) {
  auto* wDao = prItem ? dynamic_cast<TOKA_EMP_TMOVSAIITENSCTRMGR*>(
                            prItem->GetDaoAgregado("TOKA_EMP_TMOVSAIITENSCTRMGR"))
                      : nullptr;
  if (!wDao || prItem->IsEmpty()) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  const int wEmp = prItem->FieldByName("BDCODEMP").AsInteger();
  const int wChave = prItem->FieldByName("BDCHAVE").AsInteger();
  if (wDao->GetHugeFileForTpIntegracao())
    wDao->CommandText("SELECT * FROM " + wDao->GetTableName() + " WHERE BDSESSAO = " + IntToStr(wDao->GetSessaoImp()) +
                      " AND BDCODEMP = " + IntToStr(wEmp) + " AND BDCHAVE = " + IntToStr(wChave));
  else
    wDao->SearchKey("BDCODEMP;BDCHAVE;BDORDEM",
                    {Variant(wEmp), Variant(wChave), Variant(prItem->FieldByName("BDORDEM").AsInteger())});
  wDao->ShowGridImportacao(prSender);
}

void TOKA_EMP_TMOVSAIITENSCTRMGR::ShowGridImportacao(TComponent* prSender) {
  if (IsEmpty()) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  TPackagesUtil::CarregaFormParamsObj("TfrImportacaoGridSAIITENSCTR", prSender ? prSender : Owner(),
                                      {TObjetoTela(this)});
}

// ---- incoming -----------------------------------------------------------------------------------

TOKA_EMP_TMOVENTITENSCTRMGR* TOKA_EMP_TMOVENTITENSCTRMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TMOVENTITENSCTRMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVENTITENSCTR", prCad, false, false, "", "tbOKA_EMP_TMOVENTITENSCTR"));
}

TOKA_EMP_TMOVENTITENSCTRMGR::~TOKA_EMP_TMOVENTITENSCTRMGR() {
  FCODEMP_MGR = FCHAVE_MGR = FORDEM_MGR = FORDENATVPREV_MGR = nullptr;
}

bool TOKA_EMP_TMOVENTITENSCTRMGR::Inicializa() {
  TOKA_EMP_TMOVENTITENSCTR::Inicializa();
  FCODEMP_MGR = FCHAVE_MGR = FORDEM_MGR = FORDENATVPREV_MGR = nullptr;
  return true;
}

void TOKA_EMP_TMOVENTITENSCTRMGR::SetDados() {
  if (GetState() == sdBrowserDAO || GetState() == sdNoneDAO)
    Append();
  else if (GetState() == sdEditDAO)
    Edit();
  SetCODEMP(GetInteiroEdit(FCODEMP_MGR, 0));
  SetCHAVE(GetInteiroEdit(FCHAVE_MGR, 0));
  SetORDEM(GetInteiroEdit(FORDEM_MGR, 0));
  SetORDENATVPREV(GetValorEdit(FORDENATVPREV_MGR));
  Post();
}

void TOKA_EMP_TMOVENTITENSCTRMGR::CarregarDados() {
  if (IsEmpty()) return;
  const int wAtividade = GetORDENATVPREV();
  if (wAtividade != 0) {
    itensctr::PoeAtividade(FORDENATVPREV_MGR, Variant(wAtividade));
    return;
  }
  if (FORDENATVPREV_MGR) FORDENATVPREV_MGR->Clear();
  if (GetState() == sdInsertDAO) SetValorATVPREV(itensctr::CnaeEmpresa(*this, FCODEMP_MGR));
}

void TOKA_EMP_TMOVENTITENSCTRMGR::SetValorATVPREV(int prCodCnae) {
  itensctr::PoeAtividade(FORDENATVPREV_MGR, GetAtividadePrevidenciariaPadrao(*this, prCodCnae));
}

}  // namespace escrita
