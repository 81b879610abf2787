#include "export/st_reimbursement/uOKA_EMP_TADRCSTGERDBMGR.h"

#include <algorithm>

#include "export/st_reimbursement/uOKA_BASE_TEMPPARESTDBMGR.h"
#include "export/st_reimbursement/uOKA_EMP_TADRCST_1000DBMGR.h"
#include "platform/enlace/servidor/BloqueioLancamento_KVT.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/FalhaBanco.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {

namespace uOKA_EMP_TADRCSTGERDBMGR_ {

std::string TextoColunaADRCST(const Variant& v) { return v.IsNull() ? std::string() : Trim(v.AsString()); }

// The movement of a problem by its register and code.
std::string MovimentoADRCST(const std::string& prReg, int prCodInc) {
  const bool wEntrada = prCodInc == 20 || prCodInc == 23;
  if (prReg == "1110") return wEntrada ? "Saídas" : "Entradas";
  if ((prReg == "1200" || prReg == "1300" || prReg == "1400" || prReg == "1500") && wEntrada) return "Entradas";
  if (prReg == "1400") return "Saídas art. 119";
  if (prReg == "1500") return "Simples Nacional";
  return "";
}

}  // namespace uOKA_EMP_TADRCSTGERDBMGR_

using namespace uOKA_EMP_TADRCSTGERDBMGR_;

TOKA_EMP_TADRCSTGERMGR* TOKA_EMP_TADRCSTGERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_EMP_TADRCSTGERMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TADRCSTGER", prCad, false, false, "", "tbOKA_EMP_TADRCSTGER"));
  w->FDao1000 = TOKA_EMP_TADRCST_1000MGR::CreateMgr(w, false);
  w->FDaoResumo = TOKA_EMP_TADRCST_RESUMOMGR::CreateMgr(w, false);
  w->RemoveAggregateDAO(w->FDao1000);
  w->RemoveAggregateDAO(w->FDaoResumo);
  return w;
}

TOKA_EMP_TADRCSTGERMGR* TOKA_EMP_TADRCSTGERMGR::CreateMgrFirst0(TComponent* prOwner) {
  TLigacaoTabela l = LigacaoTabela("OKA_EMP_TADRCSTGER", false, false, false, "", "tbOKA_EMP_TADRCSTGER");
  l.TypePost = tpFirst0;
  return CriaMgrTabela<TOKA_EMP_TADRCSTGERMGR>(prOwner, l);
}

bool TOKA_EMP_TADRCSTGERMGR::Inicializa() {
  FSessao = 0;
  FApuracoesExistentes = nullptr;
  FConfiguracoesEstaduais = nullptr;
  FRecalculaTodos = false;
  FWhereFiltro.clear();
  TOKA_EMP_TADRCSTGER::Inicializa();
  SetEditCODEMP(nullptr);
  return true;
}

void TOKA_EMP_TADRCSTGERMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TOKA_EMP_TADRCSTGER::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FDao1000) FDao1000 = nullptr;
  if (prComponent == FDaoResumo) FDaoResumo = nullptr;
  if (prComponent == FApuracoesExistentes) FApuracoesExistentes = nullptr;
  if (prComponent == FConfiguracoesEstaduais) FConfiguracoesEstaduais = nullptr;
}


// ---- the run -------------------------------------------------------------------------------------

void TOKA_EMP_TADRCSTGERMGR::NovaSessao() {
  TOKA_EMP_TADRCSTGER::NovaSessao();
  FStatusProgresso->setProcessCaption("Apurando ADRCST, aguarde...");
  FStatusProgresso->setPrimaryStatusLabel("Carregando dados das empresas");
  FStatusProgresso->ProcessMessages();
  FSessao = 0;
  FRecalculaTodos = false;
  FListaInsertEmpresa.clear();
  FScripts.clear();
  FEmpresasBloqueadas.clear();
  FQtdMeses = 0;
  CarregaApuracoesExistentes();
  CarregaConfiguracoes();
  FCodigoPlanoPadrao = 0;
  const Variant wPadrao = Conexao().ValorSQL(
      "SELECT FIRST 1 BDCODPLANOCONFADRCST FROM OKA_BASE_TPLACONFADRCST WHERE BDPLANOPADRAO = 'TRUE' ");
  if (!wPadrao.IsNull() && wPadrao.AsInt64Def() > 0) FCodigoPlanoPadrao = static_cast<int>(wPadrao.AsInt64Def());
}

void TOKA_EMP_TADRCSTGERMGR::CarregaApuracoesExistentes() {
  if (!FApuracoesExistentes) {
    FApuracoesExistentes = CreateMgrFirst0(this);
    RemoveAggregateDAO(FApuracoesExistentes);
  }
  TTextoSQL w("SELECT D.* FROM OKA_EMP_TADRCSTGER D  WHERE D.BDCODEMP IN (");
  const std::vector<int> e = EmpresasEscolhidas();
  if (e.empty()) w << "-1";
  for (size_t i = 0; i < e.size(); ++i) {
    if (i) w << ", ";
    w << e[i];
  }
  w << ")   AND D.BDREFERENCIA BETWEEN " << RefInicio() << " AND " << RefFim();
  FApuracoesExistentes->CommandText(w.Texto());
}

void TOKA_EMP_TADRCSTGERMGR::CarregaConfiguracoes() {
  if (!FConfiguracoesEstaduais) {
    FConfiguracoesEstaduais = TOKA_BASE_TEMPPARESTPRMGR::CreateMgr(this, false);
    RemoveAggregateDAO(FConfiguracoesEstaduais);
  }
  FConfiguracoesEstaduais->SetCompetencia(RefInicio());
  FConfiguracoesEstaduais->ConsultaEmpresas(EmpresasEscolhidas());
}

int TOKA_EMP_TADRCSTGERMGR::PlanoEmpresa(int prCodEmp) {
  int wPlano = 1;
  if (FConfiguracoesEstaduais && FConfiguracoesEstaduais->Active() &&
      FConfiguracoesEstaduais->SearchKey("BDCODEMP", {Variant(prCodEmp)}))
    wPlano = FConfiguracoesEstaduais->FieldByName("BDCODPLANOCONFADRCST").AsInteger();
  if (wPlano == 0) wPlano = FCodigoPlanoPadrao;
  return wPlano;
}

void TOKA_EMP_TADRCSTGERMGR::InsertEmpresas() {
  TBloqueioLancamento_KVT wBloqueio(nullptr);
  const TDateTime wIni = FEditDataInicio ? FEditDataInicio->GetData() : TDateTime();
  const TDateTime wFim = FEditDataFim ? FEditDataFim->GetData() : TDateTime();
  const int wUltimo = RefFim();
  for (int wEmp : EmpresasEscolhidas()) {
    wBloqueio.SetMessagePadrao("Empresa.: " + IntToStr(wEmp) + ".");
    if (wBloqueio.Execute(wEmp, GetProcessoBloqueioLanc(), wIni, wFim)) {
      FEmpresasBloqueadas.push_back(wBloqueio.GetMensagem());
      continue;
    }
    // The company's own plan goes to the computation, as on its staged rows.
    const int wPlano = PlanoEmpresa(wEmp);
    for (int r = RefInicio(); r > 0 && r <= wUltimo; r = ProximaReferencia(r)) {
      // A session of its own per company and month: two runs at once never share one.
      FSessao = static_cast<int>(Conexao().GenId("GEN_SESSAO_ADRCST", 1));
      if (FEditCont)
        InsertEmpresaApuracao(wEmp, FEditCont->GetCodigo(), false, r);
      else
        InsertEmpresaApuracao(wEmp, 0, true, r);
      if (!FEstagiado) continue;
      const TDateTime wPrimeiro = EncodeDate(r / 100, r % 100, 1);
      TTextoSQL w("EXECUTE PROCEDURE SP_APURACAO_ADRCST_PR(");
      w << FSessao << ",";
      w.Literal(FormatDateTime("mm/dd/yyyy", wPrimeiro)) << ",";
      w.Literal(FormatDateTime("mm/dd/yyyy", EndOfTheMonth(wPrimeiro))) << "," << wPlano << ");";
      FScripts.emplace_back(w.Texto(), "referência " + ReferenciaMesAno(r));
    }
  }
}

void TOKA_EMP_TADRCSTGERMGR::InsertEmpresaApuracao(int prCodEmp, int prCodCont, bool prSemPergunta, int prReferencia) {
  FEstagiado = false;
  if (FSessao <= 0) return;
  int wResposta = mrYes;
  if (!prSemPergunta && !FRecalculaTodos && FApuracoesExistentes &&
      FApuracoesExistentes->SearchKey("BDCODEMP;BDREFERENCIA", {Variant(prCodEmp), Variant(prReferencia)})) {
    wResposta = MessageDlgKVT("Existe apuração para a empresa " + IntToStr(prCodEmp) + " no periodo " +
                                  ReferenciaMesAno(prReferencia) + "!\r\r Deseja recalcular?",
                              mtConfirmation, TMsgDlgButtons{mbYes, mbYesToAll, mbNo}, 0,
                              {"Sim", "Sim p/ todos", "Não"});
    if (wResposta == mrYesToAll) FRecalculaTodos = true;
  }
  if (wResposta == mrYes || wResposta == mrYesToAll) {
    const int wPlano = PlanoEmpresa(prCodEmp);
    TTextoSQL w(
        "INSERT INTO TMP_OKA_EMP_TADRCSTGER_TEMP (BDSESSAO,BDCODEMP,BDREFERENCIA,BDCODCONT,BDCODPLACONFADRCST)  "
        "VALUES (");
    w << FSessao << "," << prCodEmp << "," << prReferencia << "," << prCodCont << ",";
    if (wPlano > 0)
      w << wPlano;
    else
      w << "NULL";
    w << ");";
    if (std::find(FListaInsertEmpresa.begin(), FListaInsertEmpresa.end(), w.Texto()) == FListaInsertEmpresa.end())
      FListaInsertEmpresa.push_back(w.Texto());
    FEstagiado = true;
  }
  SetMr(wResposta);
}

void TOKA_EMP_TADRCSTGERMGR::ExecutaApuracao() {
  if (FStatusProgresso) {
    FStatusProgresso->setPrimaryStatusProgress(10);
    FStatusProgresso->setPrimaryStatusLabel("Apurando os dados");
    FStatusProgresso->ProcessMessages();
  }
  FQtdMeses = 0;
  {
    TEscopoTransacao wTransacao(Conexao());
    const std::string wErro = Executa_Script(FListaInsertEmpresa, true);
    FListaInsertEmpresa.clear();
    if (!wErro.empty()) {
      FScripts.clear();
      throw Exception("Falha ao preparar as empresas da apuração do ADRC-ST: " + TextoBancoUmaLinha(wErro));
    }
    int wProgresso = 10;
    for (const auto& s : FScripts) {
      if (FStatusProgresso) {
        FStatusProgresso->setPrimaryStatusLabel("Apurando os dados da " + s.second);
        FStatusProgresso->ProcessMessages();
        if (wProgresso < 90) FStatusProgresso->setPrimaryStatusProgress(++wProgresso);
      }
      Conexao().ExecSQL(s.first);
      ++FQtdMeses;
    }
    wTransacao.Commit();
  }
  FScripts.clear();
  if (FStatusProgresso) {
    FStatusProgresso->setPrimaryStatusProgress(90);
    FStatusProgresso->setPrimaryStatusLabel("Carregando dados apurados");
    FStatusProgresso->ProcessMessages();
  }
  ConsultaApuracao(false);
}

void TOKA_EMP_TADRCSTGERMGR::ConsultaApuracao(bool /*prOnlySearch*/) {
  CarregaDadosApurados();
  CarregaTreeview();
}

void TOKA_EMP_TADRCSTGERMGR::CarregaDadosApurados() {
  GuardaFiltro();
  FWhereFiltro = GetFiltro("D");
  CommandText("SELECT D.* FROM " + GetTableNamePhysicist() + " D WHERE " + FWhereFiltro +
              " ORDER BY D.BDCODEMP, D.BDREFERENCIA ");
  FDao1000->CarregaDao(FWhereFiltro);
  FDaoResumo->CarregaDao(FWhereFiltro);
}

void TOKA_EMP_TADRCSTGERMGR::CarregaTreeview() {
  TPackagesUtil::CarregaFormParamsObjListaDAO(
      "TfrConsulta_TreeView_Apuracao_ADRCST", Owner() ? Owner() : this, {this, FDaoResumo, FDao1000},
      {TObjetoTela(FEditCODEMP), TObjetoTela(this)}, this);
}

void TOKA_EMP_TADRCSTGERMGR::GetInconsistencias(TInconsistencias_KVT* prInconsistencia) {
  if (!prInconsistencia || FEmpresasFiltro.empty()) return;
  const std::string wSQL =
      "SELECT FIRST 5000 I.BDCODEMP, I.BDCHAVE, I.BDREG, I.BDCODINC, I.BDCODPROD, INCON.BDDESCRICAO, "
      "P.BDDESCPROD, I.BDCODTER, T.BDNOMETER "
      "FROM OKA_INCON_TADRCST I "
      "LEFT JOIN TINCONSISTENCIAS_DRCST INCON ON (INCON.BDCODINC = I.BDCODINC) "
      "LEFT JOIN TCADPRO_VINC P ON (P.BDCODPROD = CAST(I.BDCODPROD AS VARCHAR(60)) AND P.BDCODEMP = I.BDCODEMP) "
      "LEFT JOIN VW_TTERCEIRO T ON (T.BDCODTER = I.BDCODTER) WHERE " +
      GetFiltro("I") + " ORDER BY I.BDCODEMP, I.BDCODPROD, I.BDCHAVE, I.BDORDEM, I.BDORDEMPRO, I.BDCODINC, I.BDCODIGO";
  for (const auto& r : Conexao().ConsultaSQL(wSQL)) {
    const std::string wMov =
        MovimentoADRCST(TextoColunaADRCST(r[2]), r[3].IsNull() ? 0 : static_cast<int>(r[3].AsInt64Def()));
    std::string m = "Empresa " + TextoColunaADRCST(r[0]);
    if (!r[1].IsNull()) m += " Lançamento de " + Trim(wMov) + " Chave: " + TextoColunaADRCST(r[1]);
    if (!r[4].IsNull()) m += " Produto: " + TextoColunaADRCST(r[4]);
    m += ": " + TextoColunaADRCST(r[5]);
    const std::string wProd = TextoColunaADRCST(r[4]) + " - " + TextoColunaADRCST(r[6]);
    const std::string wTer = TextoColunaADRCST(r[7]) + " - " + TextoColunaADRCST(r[8]);
    m = StringReplace(m, "#PARTICIPANTE", wTer, {rfReplaceAll});
    m = StringReplace(m, "#DESCPROD", wProd, {rfReplaceAll});
    m = StringReplace(m, "#MOVIMENTO", wMov, {rfReplaceAll});
    prInconsistencia->Add_Informativo(m);
  }
}

}  // namespace escrita
