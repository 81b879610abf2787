// "escrita importar nfse": the NFS-e files of one company read in the layout of the company's city,
// as the import front end decides it, and confirmed without a screen as the scheduler's runs are
// (a file that failed keeps none of its notes; Ctrl-C before the commit stores nothing). Prints the
// run's counts in one line and then one line per finding.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Comandos.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/nfse/uImportacaoNFSe.h"
#include "import/nfse/uImportacaoNFSePadraoDBMgr.h"
#include "import/nfse/uMensagensNFSe.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::app {

namespace importar_nfse {

// The end of the finding of a note met again in a later file of the run.
constexpr const char* cRepetidoNFSe = "\" repetido no arquivo!";

// A finding that a whole file is another company's, in whichever of the readers' words (the
// catalogue's), told in one wording that names the file and the company's CNPJ, and the CNPJ the
// file names when the reader gave it: "O arquivo <nome> não pertence a esta empresa (CNPJ <cnpj>):
// nenhuma das suas notas cita a empresa como prestadora nem como tomadora.". Empty for any other
// finding (a note or a line of another company keeps its own words). prArquivo: the file of the
// finding when the reader did not name it ("" when unknown).
std::string NaoPertenceNFSe(const std::string& prMensagem, const std::string& prArquivo, const std::string& prCNPJ) {
  // The texts without their variable parts.
  const std::string wSelecionado = MsgArquivoSelecionadoNaoPertenceNFSe(), wLido = MsgArquivoLidoNaoPertenceNFSe("x"),
                    wSemNome = MsgArquivoNaoPertenceNFSe(), wComNome = MsgArquivoNaoPertenceNFSe("x");
  const std::string wFimLido = wLido.substr(wLido.find("'x'") + 3);           // " não pertence a esta empresa!"
  const std::string wFimComNome = wComNome.substr(wComNome.find(" x ") + 2);  // " não pertence a empresa selecionada!"
  std::string wNome, wDetalhes;
  bool wAchou = false;
  auto Comeca = [&](const std::string& t) { return prMensagem.rfind(t, 0) == 0; };
  if (Comeca(wSelecionado)) {
    wAchou = true;
    wDetalhes = prMensagem.substr(wSelecionado.size());
  } else if (Comeca(wSemNome) || prMensagem == MsgArquivosNaoPertencemNFSe() ||
             prMensagem == MsgDocumentoCapturadoNaoPertenceNFSe() || prMensagem == MsgServicosNaoPertenceNFSe(0) ||
             prMensagem == MsgServicosNaoPertenceNFSe(1) || prMensagem == MsgServicosNaoPertenceNFSe(2)) {
    wAchou = true;
    wDetalhes = Comeca(wSemNome) ? prMensagem.substr(wSemNome.size()) : std::string();
  } else if (Comeca("O arquivo '") && prMensagem.find("'" + wFimLido) != std::string::npos) {
    const size_t f = prMensagem.find("'" + wFimLido);
    wAchou = true;
    wNome = prMensagem.substr(11, f - 11);
    wDetalhes = prMensagem.substr(f + 1 + wFimLido.size());
  } else if (Comeca("O arquivo ") && prMensagem.find(wFimComNome) != std::string::npos &&
             prMensagem.find(wFimComNome) > 10) {
    const size_t f = prMensagem.find(wFimComNome);
    wAchou = true;
    wNome = prMensagem.substr(10, f - 10);
    wDetalhes = prMensagem.substr(f + wFimComNome.size());
  }
  if (!wAchou) return {};
  if (wNome.empty()) wNome = prArquivo;
  // The CNPJ the file names, when the reader told it ("CNPJ da empresa no arquivo: '…'").
  std::string wDoArquivo;
  for (const char* t : {"CNPJ da empresa no arquivo: '", "CNPJ do prestador no arquivo: '"})
    if (const size_t i = wDetalhes.find(t); i != std::string::npos) {
      const size_t a = i + std::string(t).size(), f = wDetalhes.find('\'', a);
      if (f != std::string::npos) wDoArquivo = wDetalhes.substr(a, f - a);
      break;
    }
  return "O arquivo " + (wNome.empty() ? std::string() : wNome + " ") + "não pertence a esta empresa (CNPJ " + prCNPJ +
         "): nenhuma das suas notas cita a empresa como prestadora nem como tomadora." +
         (wDoArquivo.empty() ? std::string() : " O arquivo cita o CNPJ " + wDoArquivo + ".");
}

// The files of the paths given: a file as it is (one that does not exist too, so that the run
// reports it), a folder by its XML, TXT and CSV files, recursively, in name order.
std::vector<std::string> ArquivosNFSe(const std::vector<std::string>& prCaminhos) {
  namespace fs = std::filesystem;
  std::vector<std::string> w;
  for (const std::string& c : prCaminhos) {
    std::error_code e;
    if (!fs::is_directory(c, e)) {
      w.push_back(c);
      continue;
    }
    std::vector<std::string> wPasta;
    for (fs::recursive_directory_iterator it(c, fs::directory_options::skip_permission_denied, e), fim; !e && it != fim;
         it.increment(e)) {
      const std::string x = LowerCase(it->path().extension().string());
      if (it->is_regular_file(e) && (x == ".xml" || x == ".txt" || x == ".csv")) wPasta.push_back(it->path().string());
    }
    // A folder without any (one named like a file too) is refused with its name: nothing would be read.
    if (wPasta.empty()) throw Exception("A pasta " + c + " não tem arquivos .xml, .txt nem .csv: nada foi importado.");
    std::sort(wPasta.begin(), wPasta.end());
    w.insert(w.end(), wPasta.begin(), wPasta.end());
  }
  return w;
}

TDateTime DataOpcao(const TValoresOpcoes& prOpcoes, const char* prNome) {
  auto it = prOpcoes.find(prNome);
  return it == prOpcoes.end() ? TDateTime() : LeDataComando(prNome, it->second);
}

// The summary line and the findings; exit 0 only when nothing was refused. A file in which the
// layout found no note ends with the way to learn each file's layout.
int Resumo(const TInconsistencias_KVT* prLista, const std::vector<std::string>& prArquivos, long long prImportadas,
           int prEmp) {
  const std::string wCNPJ = Trim(TConexaoBanco::Atual()
                                     .ValorSQL("select BDCNPJEMP from TEMPRESAS where BDCODEMP = " + std::to_string(prEmp))
                                     .AsStringDef());
  bool wSemNotas = false;
  int wJa = 0, wRecusadas = 0;
  std::set<std::string> wInconsistentes;
  std::vector<std::string> wLinhas;
  if (prLista)
    for (const auto& it : prLista->Itens()) {
      // A note met again in a later file of the run (its number and parties read already) is the
      // note its first copy stored: counted once more as stored, not as refused.
      if (importar::JaGravado(it.FMensagem) || it.FMensagem.find(cRepetidoNFSe) != std::string::npos)
        ++wJa;
      // A note or file the reader or the front end left out (nothing of it was staged) counts by
      // its mark, whatever its wording.
      else if (it.FRecusa) {
        ++wRecusadas;
        wSemNotas = wSemNotas || it.FMensagem.find("Nenhuma nota d") != std::string::npos;
      }
      else
        wInconsistentes.insert(!Trim(it.FChaveDocumento).empty() ? Trim(it.FChaveDocumento) : it.FMensagem);
      // The file of a finding that does not name it: the one the reader told, or the run's only one.
      std::string wArquivo = prArquivos.size() == 1 ? prArquivos[0] : std::string();
      if (it.FJSON && it.FJSON->is_object() && it.FJSON->contains("Arquivo") && (*it.FJSON)["Arquivo"].is_string())
        wArquivo = (*it.FJSON)["Arquivo"].get<std::string>();
      const std::string wOutra = NaoPertenceNFSe(it.FMensagem, wArquivo, wCNPJ);
      wLinhas.push_back(!wOutra.empty() ? wOutra
                                        : StringReplace(importar::LinhaDaOcorrencia(it), "\r", " ", {rfReplaceAll}));
    }
  std::cout << "Arquivos lidos: " << prArquivos.size() << "; notas importadas: " << prImportadas << "; já gravadas: " << wJa
            << "; inconsistentes: " << wInconsistentes.size() << "; recusadas: " << wRecusadas << "\n";
  for (const auto& l : wLinhas) std::cout << l << "\n";
  if (wSemNotas)
    std::cout << "O leiaute da empresa é o do seu município; para saber o leiaute de cada arquivo: \"escrita importar "
                 "nfse --somente-leitura --identificar --empresa "
              << prEmp << " ARQUIVOS\".\n";
  return wRecusadas == 0 ? 0 : cSaidaErro;
}

int Executa(const TValoresOpcoes& prOpcoes) {
  const int wEmp = LeEmpresa(prOpcoes);
  if (prOpcoes.count("--somente-leitura")) return SomenteLeitura(prOpcoes, wEmp);
  if (prOpcoes.count("--identificar") || prOpcoes.count("--saida"))
    throw EUsoComando("--identificar e --saida servem só à leitura: informe também --somente-leitura.");
  const TDateTime wIni = DataOpcao(prOpcoes, "--inicio"), wFim = DataOpcao(prOpcoes, "--fim");
  if (wIni.Value > 0 && wFim.Value > 0 && wIni.Value > wFim.Value) throw EUsoComando("O início do período é posterior ao fim.");
  const std::vector<std::string> wArquivos = ArquivosNFSe(ArgumentosDados(prOpcoes));

  importar::TConexaoImportacao wCon(prOpcoes, wEmp);
  // The layout is the one the company's city is linked to: without a link nothing can be read.
  if (TConexaoBanco::Atual()
          .ValorSQL("select count(*) from OKA_BASE_TVINCULOISS v join TEMPRESAS e on e.BDCODCID = v.BDCODCID where "
                    "e.BDCODEMP = " + std::to_string(wEmp))
          .AsInt64Def() == 0)
    throw Exception("O município da empresa " + std::to_string(wEmp) +
                    " não está vinculado a um leiaute de NFS-e: nada foi importado. Vincule-o com \"escrita empresa "
                    "nfse --codigo " + std::to_string(wEmp) + " --participante CNPJ --especie ESPÉCIE --leiaute CÓDIGO "
                    "--desde AAAAMM\".");
  TComponent wDono(nullptr);
  // Unattended, as the scheduler runs it: the facade confirms what the run staged.
  auto* f = new TImportacaoNFSe(&wDono, tdNFSe, false, true, false, 0);
  f->FCodEmp = wEmp;
  f->SetDataIni(wIni);
  f->SetDataFim(wFim);
  for (const auto& a : wArquivos) f->FDiretorioArquivos.push_back({a, nullptr, 0});
  TfrStatusProcesso* wBarra = TfrStatusProcesso::createStatusProcess(&wDono, tspDoubleProgressCancel);
  if (auto* d = f->GetDispatcher()) d->SetProgressBar(wBarra);
  try {
    f->IniciaProcesso();
  } catch (const EInformativo& e) {
    wBarra->Finalize();
    SaiSeInterrompido();
    std::string w = std::string(e.what()) + " Nada foi importado.";
    // The service defaults of the company's plan of inconsistency actions are missing.
    if (w.find("ações de inconsistência") != std::string::npos)
      w += " Grave-os com \"escrita empresa nfse --codigo " + std::to_string(wEmp) +
           " --participante CNPJ --especie ESPÉCIE\".";
    throw Exception(w);
  }
  wBarra->Finalize();
  importar::FimDaImportacao(f->GetRevisaoExecutada() != nullptr);
  return Resumo(f->GetInconsistencias(), wArquivos, DocumentosGravados(f->GetRevisaoExecutada()), wEmp);
}

}  // namespace importar_nfse

TComando ComandoImportarNFSe() {
  return {"nfse",
          "Importa notas fiscais de serviço eletrônicas (NFS-e) no leiaute do município da empresa",
          {{"--banco", cDescricaoBanco},
           {"--empresa", "Código da empresa", true},
           {"--inicio", std::string("Primeiro dia do período das notas: ") + cFormatoData},
           {"--fim", std::string("Último dia do período das notas: ") + cFormatoData},
           {"--somente-leitura", "Só lê os arquivos e responde as notas em JSON, sem gravar nada", false, true},
           {"--identificar", "Com --somente-leitura: responde o leiaute de cada arquivo em vez das notas", false, true},
           {"--saida", "Com --somente-leitura: arquivo JSON a gravar (sem ela, a saída padrão)"}},
          importar_nfse::Executa,
          "Arquivos das notas ou pastas (as pastas, pelos seus arquivos .xml, .txt e .csv)"};
}

}  // namespace escrita::app
