/*
 * Evaluates the configured formulas for each selected company and month and stores every value as
 * a row of the results table. Execute fixes the interval, prepares the parser, removes the earlier
 * results and then walks the companies; CalculaMeses walks the months of one company, and Calcular
 * the formulas of one month. The current company, month and headquarters travel in shared fields,
 * which must be set before CalculaMeses is called. The results class at the end uses the first
 * month and month count set by Execute to choose what to delete.
 */
#include "assessment/config/uOKA_REL_CONS_ANUAL_CONFDBMGR.h"

#include <functional>

#include "platform/enlace/servidor/BloqueioLancamento_KVT.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Referencias.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ControlesPadrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uOKA_REL_CONS_ANUAL_CONFDBMGR_ {

// Frees what the run created whatever way it leaves.
class TFimExecucao {
public:
  explicit TFimExecucao(std::function<void()> prFim) : FFim(std::move(prFim)) {}
  // Runs on normal return, early return and exception alike.
  ~TFimExecucao() { FFim(); }
  // A copy would run the release a second time.
  TFimExecucao(const TFimExecucao&) = delete;
  TFimExecucao& operator=(const TFimExecucao&) = delete;

private:
  std::function<void()> FFim;
};

}  // namespace uOKA_REL_CONS_ANUAL_CONFDBMGR_

// ---- evaluation

bool TApuracao_Consulta_Anual_Configuravel_MGR::Inicializa() {
  TApuracao_Consulta_Configuravel_Padrao_MGR::Inicializa();
  FAno = nullptr;
  FRefInicial = FRefFinal = nullptr;
  FSomaMatrizFilial = nullptr;
  FTipoRegimeApuracao = nullptr;
  FApuracaoAbortada = false;
  FEmpAtu = FRefAtu = FMatrizAtu = FQtdMeses = FRefPrimeira = 0;
  return true;
}

// Each run starts with a fresh parser, which drops the formulas and settings of the previous one.
void TApuracao_Consulta_Anual_Configuravel_MGR::SetCriaParser() {
  delete FParser;
  FParser = new TParserYK(nullptr);
}

// These names feed the formula query and the parser setup, so Execute calls this before any
// formulas are loaded.
void TApuracao_Consulta_Anual_Configuravel_MGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULA";
  FCampoSequencial = "BDORDEM";
  SetCampoConfiguracao("BDCODPLACONSCONF");
  SetCampoQuadro("BDCODQPLACONSCONF");
  SetTabelaFormula("TCONFCONSFORM");
  SetTabelaQuadro("TPLANOCONSCONF_Q");
}

std::vector<TObjetoTela> TApuracao_Consulta_Anual_Configuravel_MGR::GetObjCarregaForm() {
  return {TObjetoTela(FEmpresa), TObjetoTela(FPlanoConfiguracao), TObjetoTela(FDescPlanoConfiguracao),
          TObjetoTela(FAno),     TObjetoTela(FSomaMatrizFilial),   TObjetoTela(FQuadro),
          TObjetoTela(this)};
}

// The query must be open before the base method and the parser's field setup run. A quadro filter
// of 0 loads the formulas of all the plan's quadros.
void TApuracao_Consulta_Anual_Configuravel_MGR::SetCarregaFormulas() {
  TTextoSQL w(" SELECT * FROM ");
  w.Identificador(FTabelaFormula) << " where BDCODSIS = " << TBloqueioLancamento_KVT::cSistemaEscritaFiscal
                                  << " AND BDCODPLACONSCONF  = " << GetCodigoPlano();
  if (GetFiltroQuadro() > 0) w << " AND BDCODQPLACONSCONF  = " << GetFiltroQuadro();
  w << " ORDER BY BDORDEM";
  FParser->FDAOFormulas->CommandText(w.Texto());
  TApuracao_Consulta_Configuravel_Padrao_MGR::SetCarregaFormulas();
  SetCarregaFormulasCompletaCalculo();
}

void TApuracao_Consulta_Anual_Configuravel_MGR::SetCarregaFormulasCompletaCalculo() {
  if (FCampoFormula.empty()) DlgWarOk("Falta informar o metodo SetNomeCampoTabela com suas propriedades !");
  FParser->SetCampoFormulaConfig(FCampoFormula, FCampoSequencial, FCampoQuadro, FTabelaQuadro, false);
}

// One value per formula row: a null result is stored as 0, so the month still gets its row. The
// month goes in as reference text, while FDataIni and FDataFim remain the limits of the whole
// interval.
void TApuracao_Consulta_Anual_Configuravel_MGR::Calcular() {
  TSQLMGR* f = FParser->FDAOFormulas;
  for (f->First(); !f->Eof(); f->Next()) {
    const Variant v = FParser->Execute(f->CampoTexto(FCampoFormula), FEmpAtu, std::to_string(FRefAtu), FDataIni,
                                       FDataFim, FPerApu, FWhereEmp, "");
    FValCampo = v.IsNull() ? 0.0 : v.AsFloat();
    GravaResult();
  }
}

void TApuracao_Consulta_Anual_Configuravel_MGR::GravaResult() {
  GravarReg(FEmpAtu, FRefAtu, FPerApu + 1, FParser->FDAOFormulas, FValCampo, FMatrizAtu);
}

void TApuracao_Consulta_Anual_Configuravel_MGR::CompletaCalculo() { CompletaGravaracao(); }

// Months are yyyymm numbers, so the step has to go through IncRef: four months from 202311 are
// 202311, 202312, 202401 and 202402, where a plain +1 would give 202313. CompletaCalculo closes
// each month before the next begins.
void TApuracao_Consulta_Anual_Configuravel_MGR::CalculaMeses() {
  FRefAtu = FRefPrimeira;
  FStatus->setSecondaryMaxProgress(FQtdMeses);
  for (int i = 0; i < FQtdMeses; ++i) {
    FStatus->setSecondaryStatusLabel(" Referência: " + GetRefComBarras(FRefAtu));
    FStatus->setSecondaryStatusProgress(i + 1);
    Calcular();
    CompletaCalculo();
    FRefAtu = IncRef(FRefAtu, 1);
  }
}

void TApuracao_Consulta_Anual_Configuravel_MGR::Execute(TComponent* prOwner) {
  FApuracaoAbortada = false;
  // The interval: a year, else both month edits; without one the run is refused before anything is
  // removed.
  const int wAno = FAno ? StrToIntDef(Trim(FAno->Text()), 0) : 0;
  const int wRefIni = FRefInicial ? FRefInicial->GetData_AnoMesBD() : 0;
  const int wRefFim = FRefFinal ? FRefFinal->GetData_AnoMesBD() : 0;
  // A year takes precedence over the month edits: 2024 gives 202401 as first month and twelve
  // months.
  if (wAno > 0) {
    FQtdMeses = 12;
    FRefPrimeira = wAno * 100 + 1;
    FDataIni = "01/01/" + std::to_string(wAno);
    FDataFim = "31/12/" + std::to_string(wAno);
  } else if (wRefIni > 0 && wRefFim >= wRefIni) {
    // Both ends are counted: 202311 to 202402 is 1 * 12 + (2 - 11) + 1 = 4 months.
    FQtdMeses = (wRefFim / 100 - wRefIni / 100) * 12 + (wRefFim % 100 - wRefIni % 100) + 1;
    FRefPrimeira = wRefIni;
    FDataIni = "01/" + GetRefComBarras(wRefIni);
    FDataFim = FormatDateTime("dd/mm/yyyy", RefToLastDay(wRefFim));
  } else {
    FQtdMeses = 0;
    FApuracaoAbortada = true;
    DlgWarOk("Período da consulta não informado: informe o ano ou as referências inicial e final.");
    return;
  }
  CriaBarra(prOwner, "Calculando fórmulas, aguarde...");
  // Declared right after the progress bar is created, so every later way out, including a declined
  // question, releases the run.
  uOKA_REL_CONS_ANUAL_CONFDBMGR_::TFimExecucao wFim([this] { LiberaExecucao(); });
  SetNomeCampoTabela();
  SetCriaParser();
  CarregaEmpresas();
  FWhereEmp = GetWhereMultiSelecao("bdcodemp");
  const int wQtd = static_cast<int>(FEmpresasSelecionadas.size());
  const bool wMulti = FEmpresa && FEmpresa->MultiplaSelecao() && wQtd > 0;
  // The question is asked only for that report form with a multiple selection: 500 companies pass
  // without it, 501 do not, and the "all active companies" caption asks at any number.
  if (wMulti && Owner() && Owner()->ClassName() == "TfrRelatorioConfiguravelFaturamento" &&
      (wQtd > 500 || (FPainelEmpresa && FPainelEmpresa->Caption() == "Todas as empresas ativas"))) {
    if (MessageDlgKVT("A emissão deste relatório selecionando uma grande quantidade de empresas pode causa demora no "
                      "processo!\rDeseja continuar ?",
                      mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) != mrYes) {
      FApuracaoAbortada = true;
      return;
    }
  }
  // One default plan serves the whole run, taken from a single row matching the company filter;
  // without a row it is 0.
  TTextoSQL p("select first 1 bdcodplapadrao from VW_EMPRESAS_REF_ATUAL where ");
  const Variant wPlano = Conexao().ValorSQL(p.Texto() + FWhereEmp);
  FParser->SetCodPlaPadrao(wPlano.IsNull() ? 0 : static_cast<int>(wPlano.AsInt64Def()));
  if (FTipoRegimeApuracao) FParser->SetRegimeApuracao(FTipoRegimeApuracao->ItemIndex());
  // Comes after every refusal, so a run declined by the user leaves the stored results in place.
  LimpaTabela();
  if (FSomaMatrizFilial && FSomaMatrizFilial->Checked()) {
    for (const TEmpresaConsulta& m : FEmpresasSelecionadas) {
      // Only companies without a headquarters of their own head a group; their branches come from
      // the procedure below.
      if (m.Matriz != 0) continue;
      if (FStatus->getCancel()) break;
      TTextoSQL g("select bdcodemp, bdnomemp from sp_retorna_empresa_filiais(");
      g << m.Codigo << ", " << GetRefMicro() << ")";
      const auto wGrupo = Conexao().ConsultaSQL(g.Texto());
      std::vector<int> wCodigos;
      for (const auto& l : wGrupo) wCodigos.push_back(static_cast<int>(l[0].AsInt64Def()));
      // The parser receives the filter of the whole group while each member is calculated in turn.
      // An empty group falls back to the selection's filter, but the loop below then has nothing
      // to do.
      FWhereEmp = wCodigos.empty() ? GetWhereMultiSelecao("bdcodemp") : GetWhereCodigos(wCodigos, "bdcodemp");
      FStatus->setPrimaryMaxProgress(static_cast<int>(wCodigos.size()));
      for (size_t i = 0; i < wCodigos.size() && !FStatus->getCancel(); ++i) {
        FEmpAtu = wCodigos[i];
        // Rows keep the member's own code and also carry the headquarters, which LimpaTabela uses
        // to find them again.
        FMatrizAtu = m.Codigo;
        FStatus->setPrimaryStatusLabel("Empresa Matriz : " + std::to_string(m.Codigo) + "-" + Copy(m.Nome, 1, 30));
        FStatus->setPrimaryStatusProgress(static_cast<int>(i + 1));
        SetCarregaFormulas();
        CalculaMeses();
      }
    }
  } else {
    FStatus->setPrimaryMaxProgress(wQtd);
    // Cancelling is checked between companies, so the company in progress finishes all its months.
    for (int i = 0; i < wQtd && !FStatus->getCancel(); ++i) {
      const TEmpresaConsulta& e = FEmpresasSelecionadas[static_cast<size_t>(i)];
      // Without grouping, each company is stored as its own headquarters.
      FEmpAtu = FMatrizAtu = e.Codigo;
      FStatus->setPrimaryStatusLabel("Empresa: " + std::to_string(e.Codigo) + "-" + Copy(e.Nome, 1, 30));
      FStatus->setPrimaryStatusProgress(i + 1);
      SetCarregaFormulas();
      CalculaMeses();
    }
  }
}

// ---- results table

TOKA_REL_CONS_ANUAL_CONFMGR* TOKA_REL_CONS_ANUAL_CONFMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  // The four names set here are the formula row's columns that GravarReg copies into the result.
  auto* w = TDAOFactory::CriaDAO<TOKA_REL_CONS_ANUAL_CONFMGR>(prOwner, prCad ? "dmKVT" : "dmKVTConsulta",
                                                              "tbTCONSULTACONFIGURAVEL", "OKA_REL_CONS_ANUAL_CONF", 0,
                                                              tpTable, "");
  w->NomeCampoOrdem = "BDORDEM";
  w->NomeCampoDescricao = "BDDESCRICAO";
  w->CodigoConfiguracao = "BDCODPLACONSCONF";
  w->CodigoQuadro = "BDCODQPLACONSCONF";
  return w;
}

void TOKA_REL_CONS_ANUAL_CONFMGR::GravarReg(int prEmp, int prRef, int /*prPer*/, TDAOFactory* prDao, double prValor,
                                           int prMatriz) {
  // The first row opens the table without loading results; later rows append to the same open set.
  if (!Active()) CommandText("select * from OKA_REL_CONS_ANUAL_CONF where BDCODEMP is null");
  Append();
  SetCODEMP(prEmp);
  // A headquarters of 0 or less leaves the column unset.
  if (prMatriz > 0) SetCODMATRIZ(prMatriz);
  SetREF(prRef);
  SetORDEM(prDao->CampoInteiro(NomeCampoOrdem));
  SetDESCRICAO(prDao->CampoTexto(NomeCampoDescricao));
  SetCODPLACONSCONF(prDao->CampoInteiro(CodigoConfiguracao));
  SetCODQPLACONSCONF(prDao->CampoInteiro(CodigoQuadro));
  SetVALOR(prValor);
  Post();
}

void TOKA_REL_CONS_ANUAL_CONFMGR::CompletaGravaracao() { CommitRetanning(); }

// Must run after Execute has set the interval: 202401 with twelve months deletes 202401 to 202412
// of the current plan. Matching the headquarters column as well removes branch rows left by a
// grouped run. With no company chosen, the delete is limited only by plan and months.
void TOKA_REL_CONS_ANUAL_CONFMGR::LimpaTabela() {
  std::string wEmpresa;
  const int wCodigo = FEmpresa && !FEmpresa->MultiplaSelecao() ? FEmpresa->GetCodigo() : 0;
  if (wCodigo > 0) {
    wEmpresa = "(BDCODEMP = " + std::to_string(wCodigo) + " or bdcodmatriz = " + std::to_string(wCodigo) + ") and ";
  } else if (FEmpresa && !FEmpresa->GetListaSelecionados().empty()) {
    wEmpresa = "(" + GetWhereMultiSelecao("BDCODEMP") + " or " + GetWhereMultiSelecao("BDCODMATRIZ") + ") and ";
  }
  TTextoSQL w("delete from OKA_REL_CONS_ANUAL_CONF where ");
  w << "BDCODPLACONSCONF = " << GetCodigoPlano() << " and bdref between " << FRefPrimeira << " and "
    << IncRef(FRefPrimeira, FQtdMeses - 1);
  const std::string s = w.Texto();
  // The company condition is inserted before the first BDCODPLACONSCONF, which is the start of the
  // where conditions because the table name does not contain that text. The condition therefore
  // has to end in " and ", or be empty.
  const size_t p = s.find("BDCODPLACONSCONF");
  Conexao().ExecSQL(s.substr(0, p) + wEmpresa + s.substr(p));
}

}  // namespace escrita
