#include "export/st_reimbursement/uOKA_EMP_TDRCSTGERDBMGR.h"

#include <algorithm>
#include <memory>

#include "assessment/adjustments/uOKA_EMP_TAJUICMSE111DBMGR.h"
#include "export/st_reimbursement/uOKA_BASE_TEMPPARESTDBMGR.h"
#include "export/st_reimbursement/uOKA_EMP_TDRCST_2110DBMGR.h"
#include "platform/enlace/servidor/BloqueioLancamento_KVT.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/FalhaBanco.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {

namespace uOKA_EMP_TDRCSTGERDBMGR_ {

// A date of the period as the procedure takes it, quoted, month first.
std::string DataAmericana(TDateTime prData) { return FormatDateTime("mm/dd/yyyy", prData); }

// The kind of document of a problem's entry by its register and operation indicator.
std::string TipoLancamento(const std::string& prReg, int prIndOper) {
  if (prReg == "2112") return "redução Z";
  if (prReg == "2113") return prIndOper == 0 ? "saída" : "entrada";
  if (prReg == "2130") return prIndOper == 0 ? "entrada" : "saída";
  return "";
}

std::string TextoColunaDRCST(const Variant& v) { return v.IsNull() ? std::string() : Trim(v.AsString()); }

}  // namespace uOKA_EMP_TDRCSTGERDBMGR_

using namespace uOKA_EMP_TDRCSTGERDBMGR_;

// ---- creation ------------------------------------------------------------------------------------

TOKA_EMP_TDRCSTGERMGR* TOKA_EMP_TDRCSTGERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_EMP_TDRCSTGERMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TDRCSTGER", prCad, false, false, "", "tbOKA_EMP_TDRCSTGER"));
  // Owned, but no details of the header: each shows every row it loads.
  w->FDao2110 = TOKA_EMP_TDRCST_2110MGR::CreateMgr(w, false);
  w->FDaoResumo = TOKA_EMP_TDRCST_RESUMOMGR::CreateMgr(w, false);
  w->RemoveAggregateDAO(w->FDao2110);
  w->RemoveAggregateDAO(w->FDaoResumo);
  return w;
}

TOKA_EMP_TDRCSTGERMGR* TOKA_EMP_TDRCSTGERMGR::CreateMgrFirst0(TComponent* prOwner) {
  TLigacaoTabela l = LigacaoTabela("OKA_EMP_TDRCSTGER", false, false, false, "", "tbOKA_EMP_TDRCSTGER");
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TDRCSTGERMGR>(prOwner, l);
}

bool TOKA_EMP_TDRCSTGERMGR::Inicializa() {
  TOKA_EMP_TDRCSTGER::Inicializa();
  FSessao = 0;
  FApuracoesExistentes = nullptr;
  FConfiguracoesEstaduais = nullptr;
  FFiltraDevolucoes = nullptr;
  SetEditCODEMP(nullptr);
  FRecalculaTodos = false;
  FWhereFiltro.clear();
  return true;
}

void TOKA_EMP_TDRCSTGERMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TDRCSTGER::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FDao2110) FDao2110 = nullptr;
  if (prComponent == FDaoResumo) FDaoResumo = nullptr;
  if (prComponent == FApuracoesExistentes) FApuracoesExistentes = nullptr;
  if (prComponent == FConfiguracoesEstaduais) FConfiguracoesEstaduais = nullptr;
  if (prComponent == FFiltraDevolucoes) FFiltraDevolucoes = nullptr;
}

// ---- the choice of the screen --------------------------------------------------------------------


// ---- the run -------------------------------------------------------------------------------------

void TOKA_EMP_TDRCSTGERMGR::NovaSessao() {
  TOKA_EMP_TDRCSTGER::NovaSessao();
  FRecalculaTodos = false;
  FListaInsertEmpresa.clear();
  FEmpresasBloqueadas.clear();
  FQtdE111 = 0;
  CarregaApuracoesExistentes();
  CarregaConfiguracoes();
  // A session of the run's own: two runs at once never share one.
  FSessao = static_cast<int>(Conexao().GenId("GEN_SESSAO_DRCST", 1));
  FCodigoPlanoPadrao = 0;
  const Variant wPadrao =
      Conexao().ValorSQL("SELECT FIRST 1 BDCODPLACONFDRCST FROM OKA_BASE_TPLACONFDRCST WHERE BDPLANODEFAULT = 'TRUE' ");
  if (!wPadrao.IsNull() && wPadrao.AsInt64Def() > 0) FCodigoPlanoPadrao = static_cast<int>(wPadrao.AsInt64Def());
}

void TOKA_EMP_TDRCSTGERMGR::CarregaApuracoesExistentes() {
  if (!FApuracoesExistentes) {
    FApuracoesExistentes = CreateMgr(this, false);
    RemoveAggregateDAO(FApuracoesExistentes);
  }
  TTextoSQL w("SELECT D.* FROM OKA_EMP_TDRCSTGER D  WHERE D.BDCODEMP IN (");
  const std::vector<int> e = EmpresasEscolhidas();
  if (e.empty()) w << "-1";
  for (size_t i = 0; i < e.size(); ++i) {
    if (i) w << ", ";
    w << e[i];
  }
  w << ")   AND D.BDREFERENCIA BETWEEN " << RefInicio() << " AND " << RefFim();
  FApuracoesExistentes->CommandText(w.Texto());
}

void TOKA_EMP_TDRCSTGERMGR::CarregaConfiguracoes() {
  if (!FConfiguracoesEstaduais) {
    FConfiguracoesEstaduais = TOKA_BASE_TEMPPARESTSCMGR::CreateMgr(this, false);
    RemoveAggregateDAO(FConfiguracoesEstaduais);
  }
  FConfiguracoesEstaduais->SetCompetencia(RefInicio());
  FConfiguracoesEstaduais->ConsultaEmpresas(EmpresasEscolhidas());
  if (!FFiltraDevolucoes) FFiltraDevolucoes = TSQLMGR::CreateMgr(this);
  FFiltraDevolucoes->CommandText(
      "SELECT P.BDCODPLACONFDRCST, MAX(V.BDCODNAT_VENDAS) BDCODNAT_VENDAS, MAX(V.BDCODNAT_COMPRAS) BDCODNAT_COMPRAS "
      "FROM OKA_BASE_TPLACONFDRCST P "
      "JOIN OKA_BASE_TPLANOACOESCONFDRCST A ON (A.BDCODPLACONFDRCST = P.BDCODPLACONFDRCST) "
      "LEFT JOIN OKA_BASE_TVINCCODPLANODRCST V ON (V.BDCODPLACONFDRCST = A.BDCODPLACONFDRCST AND V.BDCHAVE = A.BDCHAVE) "
      "WHERE A.BDTIPOOPER = 2 GROUP BY P.BDCODPLACONFDRCST");
}

void TOKA_EMP_TDRCSTGERMGR::InsertEmpresas() {
  TBloqueioLancamento_KVT wBloqueio(nullptr);
  const TDateTime wIni = FEditDataInicio ? FEditDataInicio->GetData() : TDateTime();
  const TDateTime wFim = FEditDataFim ? FEditDataFim->GetData() : TDateTime();
  const int wRefFim = RefFim();
  for (int wEmp : EmpresasEscolhidas()) {
    wBloqueio.SetMessagePadrao("Empresa.: " + IntToStr(wEmp) + ".");
    if (wBloqueio.Execute(wEmp, GetProcessoBloqueioLanc(), wIni, wFim)) {
      FEmpresasBloqueadas.push_back(wBloqueio.GetMensagem());
      continue;
    }
    for (int r = RefInicio(); r > 0 && r <= wRefFim; r = ProximaReferencia(r)) {
      if (FEditCont)
        InsertEmpresaApuracao(wEmp, FEditCont->GetCodigo(), r, false);
      else
        InsertEmpresaApuracao(wEmp, 0, r, true);
    }
  }
}

void TOKA_EMP_TDRCSTGERMGR::InsertEmpresaApuracao(int prCodEmp, int prCodCont, int prReferencia, bool prConsulta) {
  if (FSessao <= 0) return;
  int wResposta = mrYes;
  if (!prConsulta && !FRecalculaTodos && FApuracoesExistentes &&
      FApuracoesExistentes->SearchKey("BDCODEMP;BDREFERENCIA", {Variant(prCodEmp), Variant(prReferencia)})) {
    wResposta = MessageDlgKVT("Existe apuração para a empresa " + IntToStr(prCodEmp) + " no periodo " +
                                  ReferenciaMesAno(prReferencia) + "!\r\r Deseja recalcular?",
                              mtConfirmation, TMsgDlgButtons{mbYes, mbYesToAll, mbNo}, 0,
                              {"Sim", "Sim p/ todos", "Não"});
    if (wResposta == mrYesToAll) FRecalculaTodos = true;
  }
  if (wResposta == mrYes || wResposta == mrYesToAll) {
    int wPlano = 0;
    if (FConfiguracoesEstaduais && FConfiguracoesEstaduais->SearchKey("BDCODEMP", {Variant(prCodEmp)}))
      wPlano = FConfiguracoesEstaduais->FieldByName("BDCODPLACONFDRCST").AsInteger();
    if (wPlano <= 0) wPlano = FCodigoPlanoPadrao;
    std::string wVendas = "FALSE", wCompras = "FALSE";
    if (wPlano > 0 && FFiltraDevolucoes && FFiltraDevolucoes->SearchKey("BDCODPLACONFDRCST", {Variant(wPlano)})) {
      if (FFiltraDevolucoes->FieldByName("BDCODNAT_VENDAS").IsNull()) wVendas = "TRUE";
      if (FFiltraDevolucoes->FieldByName("BDCODNAT_COMPRAS").IsNull()) wCompras = "TRUE";
    }
    TTextoSQL w(
        "INSERT INTO TMP_OKA_EMP_TDRCSTGER_TEMP (BDSESSAO,BDCODEMP,BDREFERENCIA,BDCODCONT,BDCODPLACONFDRCST,"
        "BDDEV_VENDAS,BDDEV_COMPRAS)  VALUES (");
    w << FSessao << "," << prCodEmp << "," << prReferencia << "," << prCodCont << ",";
    if (wPlano > 0)
      w << wPlano;
    else
      w << "NULL";
    w << ",";
    w.Literal(wVendas) << ",";
    w.Literal(wCompras) << ");";
    if (std::find(FListaInsertEmpresa.begin(), FListaInsertEmpresa.end(), w.Texto()) == FListaInsertEmpresa.end())
      FListaInsertEmpresa.push_back(w.Texto());
  }
  SetMr(wResposta);
}

void TOKA_EMP_TDRCSTGERMGR::ExecutaApuracao() {
  if (FStatusProgresso) {
    FStatusProgresso->setPrimaryStatusProgress(30);
    FStatusProgresso->setPrimaryStatusLabel("Apurando os dados");
    FStatusProgresso->ProcessMessages();
  }
  {
    TEscopoTransacao wTransacao(Conexao());
    const std::string wErro = Executa_Script(FListaInsertEmpresa, true);
    FListaInsertEmpresa.clear();
    if (!wErro.empty())
      throw Exception("Falha ao preparar as empresas da apuração do DRCST: " + TextoBancoUmaLinha(wErro));
    // Each staged row carries its company's plan; the default plan serves a row without one.
    TTextoSQL w("EXECUTE PROCEDURE SP_APURACAO_DRCST(");
    w << FSessao << ", ";
    w.Literal(DataAmericana(FEditDataInicio->GetData())) << ", ";
    w.Literal(DataAmericana(FEditDataFim->GetData())) << ", " << FCodigoPlanoPadrao << ");";
    Conexao().ExecSQL(w.Texto());
    LancaE111Automatico();
    wTransacao.Commit();
  }
  if (FStatusProgresso) {
    FStatusProgresso->setPrimaryStatusProgress(90);
    FStatusProgresso->setPrimaryStatusLabel("Carregando dados apurados");
    FStatusProgresso->ProcessMessages();
  }
  CarregaDadosApurados();
  if (FStatusProgresso) FStatusProgresso->Finalize();
  CarregaTreeview();
}

void TOKA_EMP_TDRCSTGERMGR::LancaE111Automatico() {
  std::unique_ptr<TOKA_EMP_TAJUICMSE111MGR> wE111(TOKA_EMP_TAJUICMSE111MGR::CreateMGR(nullptr, true, false));
  std::vector<std::string> wScript;
  TTextoSQL c("SELECT COUNT(*) BDQTD, BDCODEMP FROM TMP_OKA_EMP_TDRCST_E111_TEMP WHERE BDSESSAO = ");
  c << FSessao << " GROUP BY BDCODEMP;";
  for (const auto& r : Conexao().ConsultaSQL(c.Texto())) {
    const int wQtd = static_cast<int>(r[0].AsInt64Def());
    const int wEmp = static_cast<int>(r[1].AsInt64Def());
    if (wQtd <= 0) continue;
    const int wChave = wE111->GetChave_Servidor(wEmp, 0, wQtd);
    TTextoSQL e(
        "INSERT INTO OKA_EMP_TAJUICMSE111 (BDCODEMP, BDORDEME111220, BDCODAJUICMS, BDREFERENCIA, BDDESCCOMP, BDVLRAJU) "
        "SELECT BDCODEMP, ");
    e << wChave << " - (BDORDEM - 1), BDCODAJUICMS, BDREFERENCIA, BDDESC, BDVLRST FROM TMP_OKA_EMP_TDRCST_E111_TEMP "
      << "WHERE BDSESSAO = " << FSessao << " AND BDCODEMP = " << wEmp;
    wScript.push_back(e.Texto());
    TTextoSQL l("INSERT INTO TOL_OKA_EMP_DRCST_TE111 (BDCODEMP, BDORDEME111220, BDREFERENCIA) SELECT BDCODEMP, ");
    l << wChave << " - (BDORDEM - 1), BDREFERENCIA FROM TMP_OKA_EMP_TDRCST_E111_TEMP WHERE BDSESSAO = " << FSessao
      << " AND BDCODEMP = " << wEmp;
    wScript.push_back(l.Texto());
    FQtdE111 += wQtd;
  }
  TTextoSQL d(" DELETE FROM TMP_OKA_EMP_TDRCST_E111_TEMP WHERE BDSESSAO = ");
  d << FSessao << " ; ";
  wScript.push_back(d.Texto());
  const std::string wErro = Executa_Script(wScript, true);
  if (!wErro.empty()) throw Exception("Falha ao lançar os ajustes E111 do DRCST: " + TextoBancoUmaLinha(wErro));
}

// ---- results -------------------------------------------------------------------------------------

void TOKA_EMP_TDRCSTGERMGR::CarregaDadosApurados() {
  GuardaFiltro();
  FWhereFiltro = GetFiltro("D");
  CommandText("SELECT D.* FROM " + GetTableNamePhysicist() + " D WHERE " + FWhereFiltro +
              " ORDER BY D.BDCODEMP, D.BDREFERENCIA ");
  FDao2110->CarregaDao(FWhereFiltro);
  FDaoResumo->CarregaDao(FWhereFiltro);
}

void TOKA_EMP_TDRCSTGERMGR::CarregaTreeview() {
  TPackagesUtil::CarregaFormParamsObjListaDAO("TfrConsulta_TreeView_Apuracao_DRCST", this,
                                              {this, FDaoResumo, FDao2110},
                                              {TObjetoTela(FEditCODEMP), TObjetoTela(this)}, this);
}

void TOKA_EMP_TDRCSTGERMGR::ConsultaApuracao(bool prOnlySearch) {
  if (!prOnlySearch || PodeApurar()) {
    CarregaDadosApurados();
    CarregaTreeview();
  }
}

void TOKA_EMP_TDRCSTGERMGR::GetInconsistencias(TInconsistencias_KVT* prInconsistencia) {
  if (!prInconsistencia || FEmpresasFiltro.empty()) return;
  const std::string wSQL =
      "SELECT FIRST 5000 I.BDCODEMP, I.BDCHAVE, I.BDREG, I.BDIND_OPER, I.BDORDEM, I.BDORDEMPRO, I.BDCODPROD, "
      "I.BDORDEMREG, I.BDCHV_NFE, I.BDCODPLACONFDRCST, I.BDCHAVETROCA, T.BDDESCRICAO "
      "FROM OKA_INCON_TDRCST I LEFT JOIN TINCONSISTENCIAS_DRCST T ON (T.BDCODINC = I.BDCODINC) WHERE " +
      GetFiltro("I") + " ORDER BY I.BDCODEMP, I.BDCODPROD, I.BDCHAVE, I.BDORDEM, I.BDORDEMPRO, I.BDCODINC, I.BDSEQ";
  for (const auto& r : Conexao().ConsultaSQL(wSQL)) {
    std::string m = "Empresa " + TextoColunaDRCST(r[0]);
    if (!r[1].IsNull())
      m += " Lançamento de " + TipoLancamento(TextoColunaDRCST(r[2]), r[3].IsNull() ? 0 : static_cast<int>(r[3].AsInt64Def())) +
           " Chave: " + TextoColunaDRCST(r[1]);
    if (!r[4].IsNull()) m += ", Ordem: " + TextoColunaDRCST(r[4]);
    if (!r[5].IsNull()) m += ", Ordem lançamento produto: " + TextoColunaDRCST(r[5]);
    if (!r[6].IsNull()) m += ", Produto " + TextoColunaDRCST(r[6]);
    if (!r[7].IsNull()) m += ", Registro " + TextoColunaDRCST(r[2]);
    if (!TextoColunaDRCST(r[8]).empty()) m += ", Chave NFe: " + TextoColunaDRCST(r[8]);
    std::string t = TextoColunaDRCST(r[11]);
    t = StringReplace(t, "#PLANO#", TextoColunaDRCST(r[9]), {rfReplaceAll});
    t = StringReplace(t, "#CHAVE_TROCA#", TextoColunaDRCST(r[10]), {rfReplaceAll});
    prInconsistencia->Add_Informativo(m + ": " + t);
  }
}

}  // namespace escrita
