// "escrita importar nfse --somente-leitura": the NFS-e files of a company read by the processing
// service, nothing staged or stored. Each file is identified by the service's signatures and, for
// the layouts the service reads, its notes and persons go to one JSON answer (with --identificar,
// the layout the import would give each file instead). The answer goes to --saida (checked before
// any work, written whole or not at all) or to the standard output; the summary line and one line
// per file that was not read follow (on the standard error when the JSON takes the output).

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Comandos.h"
#include "import/nfse/uObjNFSeImport.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::app::importar_nfse {

namespace ImportarNFSeLeitura_ {

struct TEmpresaLeitura {
  std::string CNPJ;
  std::string UF;
  std::string IM;
  int IBGE = 0;
};

TEmpresaLeitura LeEmpresa(TConexaoBanco& prCon, int prEmp) {
  TEmpresaLeitura w;
  const auto l = prCon.ConsultaSQL(
      "select e.BDCNPJEMP, coalesce(c.BDCODIBGE, e.BDCODCID, 0), coalesce(u.BDSIGLAUF, ''), coalesce(e.BDIMEMP, '') "
      "from TEMPRESAS e "
      "left join TCIDADE c on c.BDCODCID = e.BDCODCID left join TUF u on u.BDCODUF = e.BDCODUF where e.BDCODEMP = " +
      std::to_string(prEmp));
  if (l.empty()) return w;
  w.CNPJ = SoNumeros(l[0][0].AsString());
  w.IBGE = static_cast<int>(l[0][1].AsInt64Def());
  w.UF = Trim(l[0][2].AsString());
  w.IM = Trim(l[0][3].AsString());
  return w;
}

std::string UmaLinha(const std::string& prTexto) {
  return StringReplace(StringReplace(prTexto, "\r", " ", {rfReplaceAll}), "\n", " ", {rfReplaceAll});
}

}  // namespace ImportarNFSeLeitura_

using namespace ImportarNFSeLeitura_;

int SomenteLeitura(const TValoresOpcoes& prOpcoes, int prEmp) {
  namespace fs = std::filesystem;
  const bool wIdentificar = prOpcoes.count("--identificar") > 0;
  // The output is checked before any work.
  const std::string wSaida = prOpcoes.count("--saida") ? VerificaArquivoSaida(prOpcoes.at("--saida")) : std::string();
  const std::vector<std::string> wArquivos = ArquivosNFSe(ArgumentosDados(prOpcoes));
  if (wArquivos.empty()) throw EUsoComando("Informe os arquivos ou as pastas das notas a ler.");

  TConexaoBanco wCon;
  ConectaBancoAtual(wCon, prOpcoes);
  ConfereEmpresas(wCon, {prEmp});
  const TEmpresaLeitura wEmpresa = LeEmpresa(wCon, prEmp);
  wCon.Desconecta();

  TProcessaNFSe wServico;
  wServico.FCNPJ_Empresa = wEmpresa.CNPJ;
  wServico.FUF_Empresa = wEmpresa.UF;
  wServico.FCodIBGE = wEmpresa.IBGE;
  wServico.FIM_Empresa = wEmpresa.IM;

  TComponent wDono(nullptr);
  TfrStatusProcesso* wBarra = TfrStatusProcesso::createStatusProcess(&wDono, tspDoubleProgressCancel);
  wBarra->setProcessCaption("Leitura de NFS-e");
  wBarra->setPrimaryStatusLabel("Empresa: " + std::to_string(prEmp));
  wBarra->setPrimaryMaxProgress(static_cast<int>(wArquivos.size()));

  nlohmann::ordered_json wIdentificados = nlohmann::ordered_json::array();
  std::vector<std::string> wLinhas;
  size_t wSemLeiaute = 0, wRecusados = 0;
  for (size_t i = 0; i < wArquivos.size(); ++i) {
    // Ctrl-C stops before the next file; nothing is written.
    if (wBarra->getCancel() || PontoInterrupcao()) {
      wBarra->Finalize();
      SaiSeInterrompido("nenhum arquivo gravado.");
    }
    const std::string& a = wArquivos[i];
    wBarra->setSecondaryStatusLabel(fs::path(a).filename().string());
    wBarra->setPrimaryStatusProgress(static_cast<int>(i) + 1);
    const size_t wMensagens = wServico.GetMensagens().size();
    std::error_code e;
    if (!fs::is_regular_file(a, e)) {
      ++wRecusados;
      wLinhas.push_back(a + ": arquivo não encontrado ou não é um arquivo comum.");
      continue;
    }
    bool wLeiaute = false;
    try {
      wLeiaute = wIdentificar ? wServico.fProcessaNFSeIA(a, a) : wServico.fProcessaNFSe(a, a);
    } catch (const std::exception& x) {
      ++wRecusados;
      wLinhas.push_back(a + ": " + UmaLinha(x.what()));
      continue;
    }
    if (wIdentificar) {
      nlohmann::ordered_json j;
      j["arquivo"] = a;
      j["leiaute"] = NomeNFSeProvedor(wServico.FTipoLayout);
      wIdentificados.push_back(std::move(j));
    }
    if (!wLeiaute) {
      ++wSemLeiaute;
      wLinhas.push_back(a + (wServico.FTipoLayout == tnfse_Desconhecido
                                 ? ": leiaute não reconhecido."
                                 : ": leiaute " + NomeNFSeProvedor(wServico.FTipoLayout) + " ainda sem leitor."));
      continue;
    }
    // What the reading said of the file's notes (another company's, a field that does not convert).
    const auto& m = wServico.GetMensagens();
    if (m.size() > wMensagens) {
      ++wRecusados;
      std::string w;
      for (size_t k = wMensagens; k < m.size(); ++k) {
        std::string t = m[k];
        if (t.rfind(a + ": ", 0) == 0) t.erase(0, a.size() + 2);
        w += (w.empty() ? "" : "; ") + UmaLinha(t);
      }
      wLinhas.push_back(a + ": " + w);
    }
  }
  wBarra->Finalize();

  const std::string wJSON = wIdentificar
                                ? nlohmann::ordered_json{{"Arquivos", wIdentificados}}.dump(
                                      -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                                : wServico.pGetObjetosSerializados();
  std::ostream* wResumo = &std::cout;
  if (!wSaida.empty()) {
    const TPastaTrabalho wTrabalho(wSaida);
    const std::string wFeito = (fs::path(wTrabalho.Caminho()) / fs::path(wSaida).filename()).string();
    {
      std::ofstream f(wFeito, std::ios::binary);
      f << wJSON << "\n";
      if (!f.flush()) throw Exception("Não foi possível gravar " + wSaida + ".");
    }
    AntesDePublicar();
    std::string wErro;
    if (!PublicaArquivo(wFeito, wSaida, wErro)) throw Exception("Não foi possível gravar " + wSaida + " (" + wErro + ").");
  } else {
    SaiSeInterrompido("nada foi escrito.");
    MarcaTrabalhoConcluido();
    std::cout << wJSON << "\n";
    std::cout.flush();
    wResumo = &std::cerr;
  }
  *wResumo << "Arquivos lidos: " << wArquivos.size() << "; notas: " << wServico.GetCountNFSe()
           << "; pessoas: " << wServico.GetCountPessoas() << "; sem leiaute: " << wSemLeiaute
           << "; recusados: " << wRecusados << "\n";
  for (const auto& l : wLinhas) *wResumo << l << "\n";
  return wSemLeiaute == 0 && wRecusados == 0 ? 0 : cSaidaErro;
}

}  // namespace escrita::app::importar_nfse
