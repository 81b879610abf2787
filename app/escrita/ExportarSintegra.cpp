// "escrita exportar sintegra": the Sintegra files of the companies given for
// every month of the period, one per company and month (or per destination
// state), with the problems of the data listed one a line and a closing
// summary. The driver writes them into a work folder beside their places; they
// take their places together at the end, so that Ctrl-C leaves none.

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "CamposTela.h"
#include "Comandos.h"
#include "ConexaoComando.h"
#include "import/sintegra/uExportacaoSintegraDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita::app {

namespace exportar_sintegra {

// An option of fixed values: the item index of the value given (prPadrao when
// absent).
int LeEscolha(const TValoresOpcoes& prOpcoes, const std::string& prOpcao, const std::vector<std::string>& prValores,
              int prPadrao) {
  if (!prOpcoes.count(prOpcao)) return prPadrao;
  const std::string v = LowerCase(Trim(prOpcoes.at(prOpcao)));
  std::string wLista;
  for (size_t i = 0; i < prValores.size(); ++i) {
    if (v == prValores[i]) return static_cast<int>(i);
    wLista += (i ? (i + 1 == prValores.size() ? " ou " : ", ") : "") + prValores[i];
  }
  throw EUsoComando("Valor de " + prOpcao + " inválido: \"" + prOpcoes.at(prOpcao) + "\" (" + wLista + ").");
}

// The state of --uf: its code or its initials, in the state registry.
int LeEstado(TConexaoBanco& prCon, const std::string& prTexto) {
  const std::string v = UpperCase(Trim(prTexto));
  int wCod = 0;
  TTextoSQL w("select first 1 BDCODUF from TUF where ");
  if (TryStrToInt(v, wCod)) {
    w << "BDCODUF = " << wCod;
  } else {
    if (v.size() != 2 || v.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos)
      throw EUsoComando("Estado inválido em --uf: \"" + prTexto + "\" (o código ou a sigla do estado).");
    w << "upper(BDSIGLAUF) = ";
    w.Literal(v);
  }
  const Variant r = prCon.ValorSQL(w.Texto());
  if (r.IsNull() || r.AsInt64() <= 0) throw EUsoComando("Estado não cadastrado: \"" + prTexto + "\".");
  return static_cast<int>(r.AsInt64());
}

// The driver's closing informations ("Arquivo(s) exportado(s) com sucesso!") held while it runs,
// to be printed once its files are in place; any other dialog stops the run with its text, as
// unattended.
class TAvisosGuardados : public TRespondedorDialogo {
public:
  TAvisosGuardados() : FDesassistido(TAmbiente::GetDesassistido()), FInstala(*this) { TAmbiente::SetDesassistido(false); }
  ~TAvisosGuardados() override { TAmbiente::SetDesassistido(FDesassistido); }
  TAvisosGuardados(const TAvisosGuardados&) = delete;
  TAvisosGuardados& operator=(const TAvisosGuardados&) = delete;
  TModalResult Responde(const TDialogo& prDialogo) override {
    if (prDialogo.SoOk() && (prDialogo.FTipo == mtInformation || prDialogo.FTipo == mtCustom)) {
      FLinhas.push_back(StringReplace(prDialogo.FMensagem, "\r", " ", {rfReplaceAll}));
      return mrOk;
    }
    throw EInformativo(prDialogo.FMensagem);
  }
  void MostraInconsistencias(const TInconsistencias_KVT&, const std::string&) override {}
  const std::vector<std::string>& Linhas() const { return FLinhas; }

private:
  bool FDesassistido;
  TInstalaRespondedor FInstala;
  std::vector<std::string> FLinhas;
};

int Sintegra(const TValoresOpcoes& prOpcoes) {
  namespace fs = std::filesystem;
  const std::vector<int> wEmpresas = LeEmpresas(prOpcoes.at("--empresa"));
  const TDateTime wIni = LeDataComando("--inicio", prOpcoes.at("--inicio"), 1993);
  const TDateTime wFim = LeDataComando("--fim", prOpcoes.at("--fim"), 1993);
  if (wFim < wIni) throw EUsoComando("Período inválido: o início vem depois do fim.");
  TOpcoesExportacaoSintegra wOpcoes;
  wOpcoes.ExportarLanc = LeEscolha(prOpcoes, "--movimento", {"ambos", "entradas", "saidas"}, 0);
  wOpcoes.Finalidade = LeEscolha(prOpcoes, "--finalidade", {"1", "2", "5"}, 0);
  wOpcoes.IdentificacaoNat = LeEscolha(prOpcoes, "--natureza", {"1", "2", "3"}, 2);
  wOpcoes.Contato = LeEscolha(prOpcoes, "--contato", {"contador", "socio"}, 0);
  wOpcoes.GerarArquivoUF = prOpcoes.count("--por-uf") > 0;
  wOpcoes.GerarPastaUF = prOpcoes.count("--pasta-uf") > 0;
  if (wOpcoes.GerarPastaUF && !wOpcoes.GerarArquivoUF)
    throw EUsoComando("--pasta-uf separa os arquivos de cada estado: use-a com --por-uf.");
  wOpcoes.NaoExporta = prOpcoes.count("--sem-produtos") > 0;
  if (prOpcoes.count("--inventario"))
    wOpcoes.DataInv = LeDataComando("--inventario", prOpcoes.at("--inventario"), 1993);

  // The folder, before any work: it exists and takes new files.
  fs::path wPasta = LePastaSaida(prOpcoes);
  if (::access(wPasta.c_str(), W_OK | X_OK) != 0)
    throw Exception("Sem permissão para gravar na pasta " + wPasta.string() + ".");

  TConexaoComando wConexao(prOpcoes, wEmpresas);
  TConexaoBanco& wCon = wConexao.Con;
  if (prOpcoes.count("--uf")) wOpcoes.CodUF = LeEstado(wCon, prOpcoes.at("--uf"));

  TComponent wTela(nullptr);
  auto* wEdEmpresas = EditEmpresas(&wTela, wEmpresas);
  // Written aside, put in the folder whole.
  const TPastaTrabalho wTrabalho((wPasta / "sintegra").string());
  const fs::path wModelo(wTrabalho.Caminho());
  auto* wEdPasta = EditTexto(&wTela, wModelo.string());
  auto* wEdIni = EditData(&wTela, wIni);
  auto* wEdFim = EditData(&wTela, wFim);
  auto* wLista = new TInconsistencias_KVT(&wTela);
  auto* wExp = TExportacaoSintegraMGR::CreateMgr(&wTela);
  wExp->SetCodEmp(wEdEmpresas);
  wExp->SetArquivo(wEdPasta);
  wExp->SetDataIni(wEdIni);
  wExp->SetDataFim(wEdFim);
  wExp->SetInconsistencia(wLista);
  wExp->SetOpcoes(wOpcoes);
  // The command line shows no dialogs: the closing error (a file not written, the error that ended
  // the run) comes as an exception, printed among the run's lines below.
  std::vector<std::string> wErros;
  std::vector<std::string> wAvisos;
  try {
    TAvisosGuardados wGuarda;
    try {
      wExp->Execute();
    } catch (...) {
      wAvisos = wGuarda.Linhas();
      throw;
    }
    wAvisos = wGuarda.Linhas();
  } catch (const EInterrompido&) {
    throw;
  } catch (const std::exception& e) {
    wErros.push_back(StringReplace(e.what(), "\r", " ", {rfReplaceAll}));
  }
  // Interrupted (the driver stops before the next company): no message of the run, no file.
  SaiSeInterrompido("nenhum arquivo gravado.");

  // A path of the work folder at its place in the folder given.
  auto Destino = [&](const std::string& prFeito) { return wPasta / fs::path(prFeito).lexically_relative(wModelo); };
  std::vector<std::string> wNaoGravados;
  for (const std::string& a : wExp->GetArquivosNaoGravados()) wNaoGravados.push_back(Destino(a).string());
  // The files written whole take their places together (those of a run an error ended too).
  AntesDePublicar();
  size_t wGravados = 0;
  for (const std::string& a : wExp->GetArquivosGravados()) {
    const fs::path wPara = Destino(a);
    std::string wErro;
    std::error_code e;
    fs::create_directories(wPara.parent_path(), e);
    if (PublicaArquivo(a, wPara.string(), wErro))
      ++wGravados;
    else
      wNaoGravados.push_back(wPara.string());
  }

  for (const std::string& a : wAvisos) std::cout << a << "\n";
  for (const std::string& m : wExp->GetMensagens()) std::cout << StringReplace(m, "\r", " ", {rfReplaceAll}) << "\n";
  // A file not written is named on its own line (the closing error names them all in one).
  for (const std::string& m : wErros)
    if (wExp->GetArquivosNaoGravados().empty()) std::cout << m << "\n";
  for (const std::string& a : wNaoGravados) std::cout << "Arquivo não gravado: " << a << "\n";
  const std::string wPeriodo = FormatDateTime("dd/mm/yyyy", wIni) + " a " + FormatDateTime("dd/mm/yyyy", wFim);
  std::cout << "Sintegra " << wPeriodo << ": " << wGravados << " arquivo(s) gravado(s)";
  if (!wNaoGravados.empty()) std::cout << ", " << wNaoGravados.size() << " não gravado(s)";
  std::cout << ", " << wEmpresas.size() << " empresa(s)";
  if (!wErros.empty() && wExp->GetArquivosNaoGravados().empty()) std::cout << "; interrompida pelo erro acima";
  std::cout << ".\n";
  return wExp->GetSucesso() && wNaoGravados.empty() ? 0 : cSaidaErro;
}

}  // namespace exportar_sintegra

TComando ComandoExportarSintegra() {
  return {"sintegra",
          "Grava o arquivo Sintegra de cada empresa e mês do período (ou um por "
          "estado de destino)",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Primeiro dia do período: ") + cFormatoData, true},
           {"--fim", std::string("Último dia do período: ") + cFormatoData, true},
           {"--pasta",
            "Pasta onde gravar os arquivos, CONVnnnnAAAAMM.TXT (padrão: "
            "a pasta atual)"},
           {"--por-uf", "Um arquivo por estado dos participantes, SINTEGRA_nnnn_AAAAMM_UF.TXT", false, true},
           {"--pasta-uf", "Com --por-uf: o arquivo de cada estado numa subpasta com a sigla", false, true},
           {"--uf", "Só os participantes deste estado (código ou sigla)"},
           {"--movimento", "ambos (padrão), entradas ou saidas"},
           {"--finalidade", "1 normal (padrão), 2 retificação total ou 5 desfazimento"},
           {"--natureza",
            "1 interestaduais com ST, 2 interestaduais, 3 todas as "
            "operações (padrão); 2 deixa fora as reduções Z"},
           {"--contato", "contador (padrão) ou socio: o contato do registro 11"},
           {"--inventario", std::string("Data do inventário dos registros 74: ") + cFormatoData},
           {"--sem-produtos", "Sem os itens das notas (registros 54 e os que os seguem)", false, true},
           {"--banco", cDescricaoBanco}},
          exportar_sintegra::Sintegra};
}

}  // namespace escrita::app
