// "escrita exportar dipj": the DIPJ of one company for a period, DIPJ<company in six digits>.SRF in
// the folder given, with the declaration's answers read from a JSON file (by the screen's names:
// check boxes true/false, lists by item position, lookups by code, texts, dates AAAA-MM-DD) and an
// optional Brisa file of another program of the same company. The file is written into a work
// folder beside its place and moved in at the end, so that Ctrl-C or a failure leaves none.

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CamposTela.h"
#include "Comandos.h"
#include "ConexaoComando.h"
#include "export/dipj/uExportacaoDIPJDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita::app {

namespace exportar_dipj {

enum TTipoResposta { kCaixa, kIndice, kValor, kTexto, kData };

struct TResposta {
  const char* Nome;
  TTipoResposta Tipo;
  std::function<void(TExportacaoDIPJMGR&, TComponent*)> Liga;
};

const std::vector<TResposta>& Respostas() {
  static const std::vector<TResposta> w = {
    {"EditDeclaracaoRetificadora", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditDeclaracaoRetificadora(static_cast<TCheckBox*>(c)); }},
    {"EditNumeroRecibo", kTexto, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditNumeroRecibo(static_cast<TEdit*>(c)); }},
    {"EditSituacaoDeclaracao", kIndice, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditSituacaoDeclaracao(static_cast<TComboBox*>(c)); }},
    {"EditDataEventoSituacao", kData, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditDataEventoSituacao(static_cast<TEdit_Date_Padrao_KVT*>(c)); }},
    {"EditFormaTributacao", kValor, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditFormaTributacao(static_cast<TComboBox_Loockup_Padrao_KVT*>(c)); }},
    {"EditQualificacaoPJ", kIndice, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditQualificacaoPJ(static_cast<TComboBox*>(c)); }},
    {"EditApuracaoIRPJ_CSLL", kIndice, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditApuracaoIRPJ_CSLL(static_cast<TComboBox*>(c)); }},
    {"EditTipoEntidade", kValor, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditTipoEntidade(static_cast<TComboBox_Loockup_Padrao_KVT*>(c)); }},
    {"EditOptanteREFIS", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditOptanteREFIS(static_cast<TCheckBox*>(c)); }},
    {"EditIsencaoReducao", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditIsencaoReducao(static_cast<TCheckBox*>(c)); }},
    {"EditOptantePaes", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditOptantePaes(static_cast<TCheckBox*>(c)); }},
    {"EditAdminFundos", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditAdminFundos(static_cast<TCheckBox*>(c)); }},
    {"EditAtivoExterior", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditAtivoExterior(static_cast<TCheckBox*>(c)); }},
    {"EditParticipacaoPermanente", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditParticipacaoPermanente(static_cast<TCheckBox*>(c)); }},
    {"EditComercioEletronico", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditComercioEletronico(static_cast<TCheckBox*>(c)); }},
    {"EditRoyRec", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditRoyRec(static_cast<TCheckBox*>(c)); }},
    {"EditRoyPagto", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditRoyPagto(static_cast<TCheckBox*>(c)); }},
    {"EditDoacoes", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditDoacoes(static_cast<TCheckBox*>(c)); }},
    {"EditInovTec", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditInovTec(static_cast<TCheckBox*>(c)); }},
    {"EditCapacitacaoInfo", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditCapacitacaoInfo(static_cast<TCheckBox*>(c)); }},
    {"EditPJHabilitada", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditPJHabilitada(static_cast<TCheckBox*>(c)); }},
    {"EditPoloIndustrial", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditPoloIndustrial(static_cast<TCheckBox*>(c)); }},
    {"EditOpExterior", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditOpExterior(static_cast<TCheckBox*>(c)); }},
    {"EditFinorFinamFunres", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditFinorFinamFunres(static_cast<TCheckBox*>(c)); }},
    {"EditParticExterior", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditParticExterior(static_cast<TCheckBox*>(c)); }},
    {"EditLucroExploracao", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditLucroExploracao(static_cast<TCheckBox*>(c)); }},
    {"EditRendimentosServicos", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditRendimentosServicos(static_cast<TCheckBox*>(c)); }},
    {"EditOperacoesPessoaVinc", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditOperacoesPessoaVinc(static_cast<TCheckBox*>(c)); }},
    {"EditPagtoTitulosServicos", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditPagtoTitulosServicos(static_cast<TCheckBox*>(c)); }},
    {"EditParticipConsorcios", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditParticipConsorcios(static_cast<TCheckBox*>(c)); }},
    {"EditRendimentosExterior", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditRendimentosExterior(static_cast<TCheckBox*>(c)); }},
    {"EditPagamentosExterior", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditPagamentosExterior(static_cast<TCheckBox*>(c)); }},
    {"EditZonasProc", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditZonasProc(static_cast<TCheckBox*>(c)); }},
    {"EditAreasLivre", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditAreasLivre(static_cast<TCheckBox*>(c)); }},
    {"EditDesenquadramento", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditDesenquadramento(static_cast<TCheckBox*>(c)); }},
    {"EditPJSujeitaAliqCSLL", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditPJSujeitaAliqCSLL(static_cast<TCheckBox*>(c)); }},
    {"EditAtividadeRural", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditAtividadeRural(static_cast<TCheckBox*>(c)); }},
    {"EditDataDesenquadramento", kData, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditDataDesenquadramento(static_cast<TEdit_Date_Padrao_KVT*>(c)); }},
    {"EditApliRegPreTrans", kIndice, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditApliRegPreTrans(static_cast<TComboBox*>(c)); }},
    {"EditFormaEscrit", kIndice, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditFormaEscrit(static_cast<TComboBox*>(c)); }},
    {"EditFormulaRecBruta12", kTexto, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditFormulaRecBruta12(static_cast<TEdit*>(c)); }},
    {"EditFormulaRecBruta32", kTexto, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditFormulaRecBruta32(static_cast<TEdit*>(c)); }},
    {"EditFormulaCSLL", kTexto, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditFormulaCSLL(static_cast<TEdit*>(c)); }},
    {"EditTipoEstabelecimento", kValor, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditTipoEstabelecimento(static_cast<TComboBox_Loockup_Padrao_KVT*>(c)); }},
    {"EditEscrituracaoProcessamento", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditEscrituracaoProcessamento(static_cast<TCheckBox*>(c)); }},
    {"EditRegimeEspecialST", kIndice, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditRegimeEspecialST(static_cast<TComboBox*>(c)); }},
    {"EditArquivo", kTexto, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditArquivo(static_cast<TEdit*>(c)); }},
    {"EditIgnoraZeramento", kCaixa, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditIgnoraZeramento(static_cast<TCheckBox*>(c)); }},
    {"EditNumFolhasDiario", kTexto, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditNumFolhasDiario(static_cast<TEdit*>(c)); }},
    {"EditNumDiario", kTexto, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditNumDiario(static_cast<TEdit*>(c)); }},
    {"EditRegistroDiario", kTexto, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditRegistroDiario(static_cast<TEdit*>(c)); }},
    {"EditAvaliacaoEstoque", kIndice, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditAvaliacaoEstoque(static_cast<TComboBox*>(c)); }},
    {"EditAltCapital", kIndice, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditAltCapital(static_cast<TComboBox*>(c)); }},
    {"EditTotalSCP", kTexto, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditTotalSCP(static_cast<TEdit*>(c)); }},
    {"EditAliqReducao", kTexto, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditAliqReducao(static_cast<TEdit*>(c)); }},
    {"EditNumIniFunc", kTexto, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditNumIniFunc(static_cast<TEdit*>(c)); }},
    {"EditNumFimFunc", kTexto, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditNumFimFunc(static_cast<TEdit*>(c)); }},
    {"EditEntidadeIsenta", kIndice, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditEntidadeIsenta(static_cast<TComboBox*>(c)); }},
    {"EditSobreReceitaBruta", kIndice, [](TExportacaoDIPJMGR& m, TComponent* c) { m.SetEditSobreReceitaBruta(static_cast<TComboBox*>(c)); }},
  };
  return w;
}

// Records the dialogs of the run: the messages are printed, the export's own end message is not.
class TRespondedorDipj : public TRespondedorDialogo {
public:
  std::vector<std::string> FMensagens;
  TModalResult Responde(const TDialogo& prDialogo) override {
    FMensagens.push_back(prDialogo.FMensagem);
    return mrOk;
  }
  void MostraInconsistencias(const TInconsistencias_KVT&, const std::string&) override {}
};

int Dipj(const TValoresOpcoes& prOpcoes) {
  namespace fs = std::filesystem;
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  if (wEmpresas.size() != 1) throw EUsoComando("A DIPJ é de uma empresa só: informe um código em --empresa.");
  const int wEmp = wEmpresas[0];
  const TDateTime wIni = LeDataComando("--inicio", prOpcoes.at("--inicio"), 2000);
  const TDateTime wFim = LeDataComando("--fim", prOpcoes.at("--fim"), 2000);
  if (wFim < wIni) throw EUsoComando("Período inválido: o início é depois do fim.");
  const fs::path wPasta = LePastaSaida(prOpcoes);
  const std::string wAlvo = VerificaArquivoSaida((wPasta / TExportacaoDIPJMGR::NomeArquivo(wEmp)).string(), "--pasta");
  std::string wBrisa;
  if (prOpcoes.count("--brisa")) {
    wBrisa = fs::absolute(fs::path(prOpcoes.at("--brisa"))).string();
    if (!fs::is_regular_file(wBrisa)) throw EUsoComando("Arquivo de --brisa inválido: \"" + prOpcoes.at("--brisa") + "\" não é um arquivo.");
  }
  nlohmann::json wRespostas = nlohmann::json::object();
  if (prOpcoes.count("--respostas")) {
    std::ifstream f(prOpcoes.at("--respostas"), std::ios::binary);
    if (!f) throw EUsoComando("Arquivo de --respostas inválido: \"" + prOpcoes.at("--respostas") + "\" não pode ser lido.");
    try {
      f >> wRespostas;
    } catch (const std::exception&) {
      throw EUsoComando("Arquivo de --respostas inválido: não é um JSON de respostas.");
    }
    if (!wRespostas.is_object()) throw EUsoComando("Arquivo de --respostas inválido: não é um JSON de respostas.");
  }

  const TConexaoComando wConexao(prOpcoes, {wEmp});

  const TPastaTrabalho wTrabalho(wAlvo);
  TComponent wDono(nullptr);
  TRespondedorDipj wResp;
  TInstalaRespondedor wInst(wResp);
  auto* wEdEmp = new TEdit_Codigo_Search_KVT(&wDono);
  wEdEmp->SetValor(wEmp);
  auto* wEdPasta = EditTexto(&wDono, wTrabalho.Caminho() + "/");
  auto* wLista = new TInconsistencias_KVT(&wDono);
  TComponentesDIPJ wComp;
  auto* wExp = TExportacaoDIPJMGR::CreateMgr(&wDono);
  wExp->SetCodEmp(wEdEmp);
  wExp->SetArquivo(wEdPasta);
  wExp->SetInconsistencias(wLista);
  auto* wDataIni = EditData(&wDono, wIni);
  auto* wDataFim = EditData(&wDono, wFim);
  wExp->SetEditDataIni(wDataIni);
  wExp->SetEditDataFim(wDataFim);
  auto* wVlr = new TCheckBox(&wDono);
  wExp->ckVlrApuracao = wVlr;
  auto* wEdBrisa = EditTexto(&wDono, wBrisa);
  wExp->EdArquivoBrisa = wEdBrisa;
  const auto Texto = [&](const std::string& n) -> std::string {
    const auto& v = wRespostas.at(n);
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number()) return FormatFloat("0.00", v.get<double>());
    throw EUsoComando("Resposta " + n + " inválida em --respostas.");
  };
  const auto Inteiro = [&](const std::string& n) {
    const auto& v = wRespostas.at(n);
    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 999999)
      throw EUsoComando("Resposta " + n + " inválida em --respostas: um número inteiro.");
    return static_cast<int>(v.get<long long>());
  };
  for (const TResposta& r : Respostas()) {
    const bool wTem = wRespostas.contains(r.Nome);
    TComponent* c = nullptr;
    switch (r.Tipo) {
      case kCaixa: {
        auto* x = new TCheckBox(&wDono);
        if (wTem) {
          if (!wRespostas.at(r.Nome).is_boolean()) throw EUsoComando(std::string("Resposta ") + r.Nome + " inválida em --respostas: true ou false.");
          x->SetChecked(wRespostas.at(r.Nome).get<bool>());
        }
        c = x;
        break;
      }
      case kIndice: {
        auto* x = new TComboBox(&wDono);
        const int i = wTem ? Inteiro(r.Nome) : 0;
        for (int k = 0; k <= i; ++k) x->AddItem(IntToStr(k), nullptr);
        x->SetItemIndex(i);
        c = x;
        break;
      }
      case kValor: {
        auto* x = new TComboBox_Loockup_Padrao_KVT(&wDono);
        if (wTem) {
          const std::string v = Texto(r.Nome);
          x->AddItemChave(v, Variant(v));
          x->SetKeyValue(Variant(v));
        }
        c = x;
        break;
      }
      case kTexto: {
        auto* x = new TEdit(&wDono);
        if (wTem) x->SetText(Texto(r.Nome));
        c = x;
        break;
      }
      case kData: {
        auto* x = new TEdit_Date_Padrao_KVT(&wDono);
        if (wTem) x->SetData(LeDataComando(r.Nome, Texto(r.Nome), 1900));
        c = x;
        break;
      }
    }
    r.Liga(*wExp, c);
  }
  if (wRespostas.contains("ckVlrApuracao")) {
    if (!wRespostas.at("ckVlrApuracao").is_boolean()) throw EUsoComando("Resposta ckVlrApuracao inválida em --respostas: true ou false.");
    wVlr->SetChecked(wRespostas.at("ckVlrApuracao").get<bool>());
  }
  if (wRespostas.contains("IndAnoCalendadio")) {
    const int i = Inteiro("IndAnoCalendadio");
    if (i > 9) throw EUsoComando("Resposta IndAnoCalendadio inválida em --respostas: um dígito.");
    wExp->SetIndAnoCalendadio(i);
  }
  wExp->SetAnoCalendario(YearOf(wIni));
  for (int e : TEmpresasMGR::GetListaEmpresaMatrizFilial(&wDono, wEmp)) wExp->ListaEmpresasMatrizFilias.push_back(IntToStr(e));
  wComp.Liga(*wExp, YearOf(wIni));

  wExp->Execute();
  SaiSeInterrompido("nenhum arquivo gravado.");
  for (const std::string& m : wResp.FMensagens)
    if (m != "Exportação realizada com sucesso!") std::cout << StringReplace(m, "\r", " ", {rfReplaceAll}) << "\n";
  for (const std::string& l : wLista->LinhasExibicao()) std::cout << StringReplace(l, "\r", " ", {rfReplaceAll}) << "\n";
  if (!wExp->GetSalvo()) {
    std::cout << "DIPJ da empresa " << wEmp << ": nenhum arquivo gravado.\n";
    return cSaidaErro;
  }
  AntesDePublicar();
  std::string wErro;
  if (!PublicaArquivo(wExp->GetNomeArquivo(), wAlvo, wErro)) {
    std::cout << "DIPJ da empresa " << wEmp << ": não foi possível gravar " << wAlvo << " (" << wErro << ").\n";
    return cSaidaErro;
  }
  const int wRegistros = wExp->GetArquivoExportar() ? static_cast<int>(wExp->GetArquivoExportar()->size()) : 0;
  std::cout << "Arquivo " << fs::path(wAlvo).filename().string() << ": " << wRegistros << " registros\n";
  return 0;
}

}  // namespace exportar_dipj

TComando ComandoExportarDipj() {
  return {"dipj",
          "Grava a DIPJ de uma empresa no período (DIPJnnnnnn.SRF), com as respostas da declaração de um arquivo JSON "
          "e, se informado, os registros de outro programa (arquivo Brisa)",
          {{"--empresa", "Código da empresa (uma só; as filiais entram pela matriz)", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--pasta", "Pasta onde gravar o arquivo (padrão: a pasta atual)"},
           {"--brisa", "Arquivo DIPJ da mesma empresa feito por outro programa, cujos registros R14A, R18A e R20 a R26 "
                       "são somados"},
           {"--respostas", "Arquivo JSON das respostas da declaração, pelo nome de cada campo da tela (ausente: não "
                           "marcado, item 0)"},
           {"--banco", cDescricaoBanco}},
          exportar_dipj::Dipj};
}

}  // namespace escrita::app
