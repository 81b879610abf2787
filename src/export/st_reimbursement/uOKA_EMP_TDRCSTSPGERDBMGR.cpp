#include "export/st_reimbursement/uOKA_EMP_TDRCSTSPGERDBMGR.h"

#include <algorithm>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {

namespace uOKA_EMP_TDRCSTSPGERDBMGR_ {

// São Paulo in the state registry.
constexpr int cUFSaoPaulo = 26;

}  // namespace uOKA_EMP_TDRCSTSPGERDBMGR_

using namespace uOKA_EMP_TDRCSTSPGERDBMGR_;

TOKA_EMP_TDRCSTSPGERMGR* TOKA_EMP_TDRCSTSPGERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_EMP_TDRCSTSPGERMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TDRCSTSPGER", prCad, false, false, "", "tbOKA_EMP_TDRCSTSPGER"));
  w->FSessao = static_cast<int>(w->Conexao().GenId("GEN_SESSAO_IMPORTACAO", 1));
  w->FDAOResumo = TOKA_EMP_TDRCSTSP_RESUMOMGR::CreateMgr(w, false);
  w->FDao1050 = TOKA_EMP_TDRCSTSP_1050MGR::CreateMgr(w, false);
  w->FDAOExistentes = TSQLMGR::CreateMgr(w);
  w->RemoveAggregateDAO(w->FDAOResumo);
  w->RemoveAggregateDAO(w->FDao1050);
  w->RemoveAggregateDAO(w->FDAOExistentes);
  return w;
}

void TOKA_EMP_TDRCSTSPGERMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TDRCSTSPGER::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FDao1050) FDao1050 = nullptr;
  if (prComponent == FDAOResumo) FDAOResumo = nullptr;
  if (prComponent == FDAOExistentes) FDAOExistentes = nullptr;
}


void TOKA_EMP_TDRCSTSPGERMGR::CarregarApuracoes() {
  FDAOExistentes->CommandText("SELECT * FROM " + GetTableNamePhysicist());
}

std::string TOKA_EMP_TDRCSTSPGERMGR::GetCommandTextApuracao() const {
  return " SELECT G.*  FROM " + GetTableNamePhysicist() + " G  ORDER BY G.BDCODEMP, G.BDREFERENCIA";
}

std::vector<std::pair<std::pair<int, int>, bool>> TOKA_EMP_TDRCSTSPGERMGR::GetEstagiados() {
  std::vector<std::pair<std::pair<int, int>, bool>> w;
  for (const auto& r : Conexao().ConsultaSQL(
           "SELECT BDCODEMP, BDREF, BDAPURAR FROM TMP_EMPRESAS_APU_CAT42 ORDER BY BDCODEMP, BDREF"))
    w.push_back({{static_cast<int>(r[0].AsInt64Def()), static_cast<int>(r[1].AsInt64Def())},
                 r[2].AsStringDef() == "TRUE"});
  return w;
}

bool TOKA_EMP_TDRCSTSPGERMGR::PodeIniciar() {
  if (!PodeApurar()) return false;
  InserirEmpresasTMP(false);
  // A company without plan and no default plan stops the start after the warning.
  if (!ValidarEmpresasComPlano()) return false;
  return ValidarMesesApurados();
}

void TOKA_EMP_TDRCSTSPGERMGR::InserirEmpresasTMP(bool prOnlySearch) {
  if (!prOnlySearch) CarregarApuracoes();
  std::vector<int> wEmpresas;
  if (FEditCODEMP && FEditCODEMP->GetCodigo() >= 1)
    wEmpresas.push_back(FEditCODEMP->GetCodigo());
  else
    wEmpresas = EmpresasEscolhidas();
  std::vector<std::string> wScript{"DELETE FROM TMP_EMPRESAS_APU_CAT42", "DELETE FROM TMP_EMPRESAS_SELECT"};
  FEmpresasSP.clear();
  for (int e : wEmpresas) {
    TTextoSQL u("SELECT C.BDCODUF FROM VW_TEMPRESAS_REF TR LEFT OUTER JOIN TCIDADE C ON(C.BDCODCID = TR.BDCODCID) "
                "WHERE BDCODEMP = ");
    u << e;
    const Variant wUF = Conexao().ValorSQL(u.Texto());
    if (wUF.IsNull() || wUF.AsInt64Def() != cUFSaoPaulo) continue;
    if (std::find(FEmpresasSP.begin(), FEmpresasSP.end(), e) != FEmpresasSP.end()) continue;
    FEmpresasSP.push_back(e);
    for (int r = RefInicio(); r > 0 && r <= RefFim(); r = ProximaReferencia(r)) {
      TTextoSQL i("INSERT INTO TMP_EMPRESAS_APU_CAT42 (BDCODEMP, BDREF, BDAPURAR) VALUES (");
      i << e << ", " << r << ", 'TRUE');";
      wScript.push_back(i.Texto());
    }
  }
  wScript.push_back(
      "INSERT INTO TMP_EMPRESAS_SELECT(BDCODEMP) SELECT BDCODEMP FROM TMP_EMPRESAS_APU_CAT42 GROUP BY BDCODEMP");
  const std::string wErro = Executa_Script(wScript, true);
  if (!wErro.empty()) throw Exception("Falha ao preparar as empresas da apuração da CAT 42: " + wErro);
  if (prOnlySearch || FDAOExistentes->IsEmpty()) return;
  bool wTodos = false;
  for (const auto& r : GetEstagiados()) {
    if (wTodos) break;
    const int wEmp = r.first.first, wRef = r.first.second;
    if (!FDAOExistentes->SearchKey("BDCODEMP;BDREFERENCIA", {Variant(wEmp), Variant(wRef)})) continue;
    const TModalResult wResp =
        MessageDlgKVT("Existe apuração para a empresa " + IntToStr(wEmp) + " no periodo " + ReferenciaMesAno(wRef) +
                          "!\r\r Deseja recalcular?",
                      mtConfirmation, TMsgDlgButtons{mbYes, mbYesToAll, mbNo}, 0, {"Sim", "Sim p/ todos", "Não"});
    SetMr(wResp);
    if (wResp == mrYesToAll) {
      wTodos = true;
      continue;
    }
    TTextoSQL u("UPDATE TMP_EMPRESAS_APU_CAT42 SET BDAPURAR = ");
    u.Literal(wResp == mrYes ? "TRUE" : "FALSE") << " WHERE BDCODEMP = " << wEmp << " AND BDREF = " << wRef << ";";
    Conexao().ExecSQL(u.Texto());
  }
}

bool TOKA_EMP_TDRCSTSPGERMGR::ValidarEmpresasComPlano() {
  const Variant wPadrao =
      Conexao().ValorSQL("SELECT FIRST 1 BDCODPLACAT42SP FROM OKA_BASE_TPLANOCAT42SP WHERE BDPLANODEFAULT = 'TRUE'");
  // The parameters in force at the start month; a company without a row has no plan either.
  TTextoSQL s(
      "SELECT E.BDCODEMP FROM TMP_EMPRESAS_SELECT E LEFT JOIN VW_OKA_BASE_TEMPPARESTSP SP ON (SP.BDCODEMP = "
      "E.BDCODEMP AND SP.BDREFEMP = (SELECT MAX(X.BDREFEMP) FROM VW_OKA_BASE_TEMPPARESTSP X WHERE X.BDCODEMP = "
      "E.BDCODEMP AND X.BDREFEMP <= ");
  s << RefInicio() << ")) WHERE SP.BDCODPLACAT42SP IS NULL ORDER BY E.BDCODEMP";
  const auto wSem = Conexao().ConsultaSQL(s.Texto());
  if (wSem.empty() || (!wPadrao.IsNull() && wPadrao.AsInt64Def() >= 1)) return true;
  const bool wVarias = !FEditCODEMP || FEditCODEMP->GetCodigo() < 1;
  if (wVarias) {
    std::string c;
    for (const auto& r : wSem) c += (c.empty() ? "" : ", ") + r[0].AsString();
    MessageDlgKVT("As empresas " + c +
                      " não possuem em seu cadastro o plano de apuração do complemento, restituição e ressarcimento.",
                  mtWarning, TMsgDlgButtons{mbOK}, 0);
  } else {
    MessageDlgKVT("A empresa não possui em seu cadastro o plano de apuração do complemento, restituição e ressarcimento.",
                  mtWarning, TMsgDlgButtons{mbOK}, 0);
  }
  return false;
}

bool TOKA_EMP_TDRCSTSPGERMGR::ValidarMesesApurados() {
  bool wFalta = false;
  for (const auto& r : Conexao().ConsultaSQL("SELECT BDCODEMP FROM TMP_EMPRESAS_SELECT ORDER BY BDCODEMP")) {
    TTextoSQL u("SELECT MAX(BDREFERENCIA) FROM OKA_EMP_TDRCSTSPGER WHERE BDCODEMP = ");
    u << static_cast<int>(r[0].AsInt64Def());
    const Variant wUlt = Conexao().ValorSQL(u.Texto());
    if (wUlt.IsNull()) continue;
    TTextoSQL d("SELECT BDDIF FROM SP_REF_DIF(");
    d << static_cast<int>(wUlt.AsInt64Def()) << ", " << RefInicio() << ")";
    if (Conexao().ValorSQL(d.Texto()).AsInt64Def() > 1) wFalta = true;
  }
  if (!wFalta) return true;
  const bool wVarias = !FEditCODEMP || FEditCODEMP->GetCodigo() < 1;
  const std::string m = std::string(wVarias ? "Algumas empresas possuem" : "Esta empresa possui") +
                        " meses anteriores que não foram apurados. Ao continuar, todos os meses faltantes serão "
                        "apurados.\rDeseja continuar?";
  return MessageDlgKVT(m, mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) == mrYes;
}

void TOKA_EMP_TDRCSTSPGERMGR::ExecutaApuracao() {
  if (FStatusProgresso) {
    FStatusProgresso->setPrimaryStatusLabel("Executando apuração, aguarde...");
    FStatusProgresso->ProcessMessages();
  }
  FQtdMeses = 0;
  try {
    TEscopoTransacao wTransacao(Conexao());
    FQtdMeses = static_cast<int>(
        Conexao().ValorSQL("SELECT COUNT(*) FROM TMP_EMPRESAS_APU_CAT42 WHERE BDAPURAR = 'TRUE'").AsInt64Def());
    TTextoSQL w("EXECUTE PROCEDURE SP_APURAR_CAT42SP(");
    w << FSessao << ", " << RefInicio() << ", " << RefFim() << ", " << (FEditCont ? FEditCont->GetCodigo() : 0) << ")";
    Conexao().ExecSQL(w.Texto());
    wTransacao.Commit();
  } catch (...) {
    FQtdMeses = 0;
    if (FStatusProgresso) FStatusProgresso->Finalize();
    ConsultaApuracao(false);
    throw;
  }
  if (FStatusProgresso) FStatusProgresso->Finalize();
  ConsultaApuracao(false);
}

void TOKA_EMP_TDRCSTSPGERMGR::Consultar() {
  TTextoSQL w("SELECT G.* FROM OKA_EMP_TDRCSTSPGER G JOIN TMP_EMPRESAS_SELECT E ON(E.BDCODEMP = G.BDCODEMP) WHERE "
              "BDREFERENCIA BETWEEN ");
  w << RefInicio() << " AND " << RefFim();
  CommandText(w.Texto());
  FDAOResumo->ConsultarApuracao(RefInicio(), RefFim());
  FDao1050->Consultar(RefInicio(), RefFim());
}

void TOKA_EMP_TDRCSTSPGERMGR::ConsultaApuracao(bool prOnlySearch) {
  if (prOnlySearch) {
    if (!PodeApurar()) return;
    InserirEmpresasTMP(true);
  }
  Consultar();
  TTextoSQL f("JOIN TMP_EMPRESAS_SELECT E ON(E.BDCODEMP = G.BDCODEMP) WHERE BDREFERENCIA BETWEEN ");
  f << RefInicio() << " AND " << RefFim();
  FFiltro = f.Texto();
  TPackagesUtil::CarregaFormParamsObjListaDAO("TfrConsulta_TreeView_Apuracao_DRCSTSP", Owner() ? Owner() : this,
                                              {this, FDAOResumo, FDao1050},
                                              {TObjetoTela(FEditCODEMP), TObjetoTela(this)}, this);
}

void TOKA_EMP_TDRCSTSPGERMGR::GetInconsistencias(TInconsistencias_KVT* prInconsistencia) {
  if (!prInconsistencia) return;
  TTextoSQL w("SELECT I.BDDESCRICAO FROM OKA_INCON_TDRCSTSP I JOIN TMP_EMPRESAS_SELECT E ON(E.BDCODEMP = I.BDCODEMP) "
              "WHERE I.BDREFERENCIA BETWEEN ");
  w << RefInicio() << " AND " << RefFim() << " ORDER BY I.BDCODEMP, I.BDREFERENCIA, I.BDSEQ";
  for (const auto& r : Conexao().ConsultaSQL(w.Texto())) prInconsistencia->Add_Informativo(r[0].AsStringDef());
}

}  // namespace escrita
