// Time and memory of the NFS-e import of Abrasf files read by their own manager, end to end.
//
//   escrita_bench_importacao_nfse [notas=2000] [banco]
//
// Writes that many demonstration service notes (to a temporary folder), imports them all into a
// company of a new database (or of the database given) as "escrita importar nfse" does, confirmed
// without a review, and prints the notes per second and the peak resident memory. The floor of the
// same run: the rows the import stored in the company's tables inserted again (for a second
// company), one prepared INSERT per table in one transaction; the import's rate over the floor's is
// printed as the ratio.
//
// Then the bulk forms of the IPM reader alone: one TXT file and one XML file of that many notes,
// read by the parser as a manager runs it; the floor is loading the same files alone (the text
// decoded and split in lines, the XML document built).

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../app/escrita/Comandos.h"
#include "BenchComum.h"
#include "import/nfse/uImportacaoNFSe.h"
#include "import/nfse/uObjNFSeImport.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/Encoding.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Instalador.h"

namespace fs = std::filesystem;
using namespace escrita;

namespace {

std::string Campo(const std::string& t, size_t n) { return t.size() >= n ? t.substr(0, n) : t + std::string(n - t.size(), ' '); }
std::string Direita(const std::string& t, size_t n) { return t.size() >= n ? t : std::string(n - t.size(), ' ') + t; }

// A note of the IPM text (records 10 of 788 columns, 20 and 30) and of its XML, issued by the company.
std::string NotaIPMTexto(int n) {
  std::string r10 = "10;J;" + Campo("11222333000181", 14) + ";1;" + Direita(std::to_string(n), 18) + ";" + Campo("AUT", 40) + ";" +
                    "05/03/2024;" + Campo("", 8) + ";J;" + Campo("12345678000195", 14) + ";" + Direita("1000.00", 18) + ";" +
                    Direita("0.00", 18) + ";" + Direita("15.00", 18) + ";" + Direita("0.00", 18) + ";" + Direita("0.00", 18) +
                    ";N;" + Campo("Servico", 250) + ";" + Campo("", 10) + ";" + Campo("", 250) + ";" + Direita("6.50", 18) + ";" +
                    Direita("30.00", 18) + ";" + Direita("0.00", 18) + ";N;";
  std::string r20 = "20;J;" + Campo("11222333000181", 14) + ";1;" + Direita("1", 18) + ";" + Campo("0107", 7) + ";" +
                    Direita("2.00", 6) + ";" + Campo("Servico", 250) + ";00;" + Direita("1000.00", 18) + ";" + Direita("0.00", 18) +
                    ";" + Direita("0.00", 18) + ";" + Direita("4204202", 8) + ";N;";
  std::string r30 = "30;J;" + Campo("12345678000195", 14) + ";" + Campo("Cliente", 40) + ";" + Campo("Rua", 40) + ";" + Campo("10", 6) +
                    ";" + Campo("", 20) + ";" + Campo("Centro", 20) + ";" + Campo("Chapeco", 30) + ";SC;89801000;" + Campo("", 12) +
                    ";" + Campo("", 12) + ";";
  return r10 + "\r\n" + r20 + "\r\n" + Campo(r30, 282) + "\r\n";
}

std::string NotaIPMXML(int n) {
  const std::string k = std::to_string(n);
  return "<nfse><nf><numero_nfse>" + k + "</numero_nfse><serie_nfse>1</serie_nfse><data_nfse>05/03/2024</data_nfse>"
         "<situacao>N</situacao><valor_total>1000,00</valor_total><valor_desconto>0</valor_desconto><valor_ir>15,00</valor_ir>"
         "</nf><prestador><cpfcnpj>11222333000181</cpfcnpj></prestador><tomador><cpfcnpj>12345678000195</cpfcnpj>"
         "<nome_razao_social>Cliente</nome_razao_social><ddd_fone_residencial/><cidade>4204202</cidade></tomador><itens>"
         "<lista><codigo_local_prestacao_servico>4204202</codigo_local_prestacao_servico><codigo_item_lista_servico>0107"
         "</codigo_item_lista_servico><aliquota_item_lista_servico>2,00</aliquota_item_lista_servico>"
         "<valor_tributavel>600,00</valor_tributavel></lista><lista><codigo_item_lista_servico>1401</codigo_item_lista_servico>"
         "<aliquota_item_lista_servico>3,00</aliquota_item_lista_servico><valor_tributavel>400,00</valor_tributavel></lista>"
         "</itens></nfse>";
}

// The IPM reader over one file of prNotas notes: its rate, the floor's (the file loaded alone) and the ratio.
void LeituraIPM(const fs::path& prPasta, int prNotas, bool prXML) {
  const fs::path a = prPasta / (prXML ? "ipm.xml" : "ipm.txt");
  {
    std::ofstream f(a, std::ios::binary);
    if (prXML) f << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><notas>";
    for (int n = 1; n <= prNotas; ++n) f << (prXML ? NotaIPMXML(n) : NotaIPMTexto(n));
    if (prXML) f << "</notas>";
  }
  TComponent wDono(nullptr);
  TObjNFSeImport* p = CriaObjNFSeImport("TObjNFSEImport_IPM", &wDono);
  if (!p) throw Exception("leitor IPM não registrado");
  TListaArquivosNFSe wLista{{a.string(), 0}};
  p->FListArqs = &wLista;
  p->pSetEmpresa(1, 0, "11222333000181", Currency(), "", 0);
  TListaNotasNFSe wNotas, wCanceladas;
  TListaPessoasNFSe wPessoas;
  const auto t = std::chrono::steady_clock::now();
  p->ExtrairDados(wNotas, wPessoas, wCanceladas);
  const double s = bench::Segundos(t);
  const int wEsperadas = prXML ? 2 * prNotas : prNotas;
  if (wNotas.Count() != wEsperadas)
    throw Exception("IPM: lidos " + std::to_string(wNotas.Count()) + " de " + std::to_string(wEsperadas) + " registros");
  const auto tp = std::chrono::steady_clock::now();
  const std::string wTexto = DecodeText(ReadFileBytes(a.string()), teAuto);
  size_t wLinhas = 0;
  if (prXML) {
    TXMLX_Doc d;
    d.LoadFromText(wTexto);
    wLinhas = d.GetListNodes("nfse", true).size();
  } else {
    for (char c : wTexto) wLinhas += c == '\n';
  }
  const double sPiso = bench::Segundos(tp);
  const double wTaxa = prNotas / (s > 0 ? s : 1e-9), wTaxaPiso = prNotas / (sPiso > 0 ? sPiso : 1e-9);
  std::printf("leitura IPM %s: %d notas em %.3f s (%.0f notas/s); pico %.1f MB\n", prXML ? "XML" : "TXT", prNotas, s, wTaxa,
              bench::PicoMB());
  std::printf("piso: arquivo carregado sozinho (%zu elementos ou linhas) em %.3f s (%.0f notas/s)\n", wLinhas, sPiso, wTaxaPiso);
  bench::ImprimeRazao(prXML ? "leitura IPM XML" : "leitura IPM TXT", wTaxa, wTaxaPiso);
}

}  // namespace

int main(int argc, char** argv) {
  const int wNotas = argc > 1 ? std::atoi(argv[1]) : 2000;
  std::string wBanco = argc > 2 ? argv[2] : "";
  if (wBanco == "-") wBanco.clear();
  const bool wTemporario = wBanco.empty();
  const std::string wPid = std::to_string(::getpid());
  const fs::path wPasta = fs::temp_directory_path() / ("escrita-bench-nfse-" + wPid);
  const int wRet = bench::Roda("escrita_bench_importacao_nfse", [&]() {
    if (wNotas < 10) throw Exception("Quantidade inválida: informe ao menos 10 notas.");
    TAmbiente::SetDesassistido(true);
    if (wTemporario) {
      wBanco = (fs::temp_directory_path() / ("escrita-bench-nfse-" + wPid + ".fdb")).string();
      bench::RegistraTemporario(wBanco);
      CriaBancoComSchema(wBanco, ESCRITA_SCHEMA_DIR);
    }
    // Two companies of a city linked to the Abrasf layout, with their service defaults and natures,
    // set up by the command line as a user does (the second one receives the floor's rows).
    for (const std::string a :
         {"empresa criar --codigo 1 --nome Bench --cnpj 11222333000181 --uf BA --municipio 2927408",
          "empresa criar --codigo 2 --nome 'Bench piso' --cnpj 11444777000161 --uf BA --municipio 2927408",
          "empresa nfse --codigo 1 --participante 52998224725 --nome-participante Padrão --especie NFSE --serie A "
          "--leiaute 10 --desde 202001",
          "empresa nfse --codigo 2 --participante 52998224725 --especie NFSE --serie A"}) {
      const std::string c = std::string("'") + ESCRITA_EXECUTAVEL + "' " + a + " --banco '" + wBanco + "' >/dev/null";
      if (std::system(c.c_str()) != 0) throw Exception("falhou: escrita " + a);
    }
    TConexaoBanco wCon;
    wCon.Conecta(wBanco);
    TConexaoBanco::DefineAtual(&wCon);
    const auto wLinhasAntes = bench::LinhasPorTabela(wCon, 1);
    std::error_code e;
    fs::create_directories(wPasta, e);
    std::vector<std::string> wArquivos;
    for (int n = 1; n <= wNotas; ++n) {
      wArquivos.push_back((wPasta / ("s" + std::to_string(n) + ".xml")).string());
      std::ofstream(wArquivos.back(), std::ios::binary)
          << app::TextoNFSeGerada("12345678000195", "11222333000181", "Bench", 2927408, n);
    }
    const double wMemAntes = bench::MemoriaMB();
    TComponent wDono(nullptr);
    auto* f = new TImportacaoNFSe(&wDono, tdNFSe, false, true, false, 0);
    f->FCodEmp = 1;
    for (const auto& a : wArquivos) f->FDiretorioArquivos.push_back({a, nullptr, 0});
    const auto t = std::chrono::steady_clock::now();
    f->IniciaProcesso();
    const double s = bench::Segundos(t);
    const double wTaxa = wNotas / (s > 0 ? s : 1e-9);
    const long long wGravadas = wCon.ValorSQL("select count(*) from OKA_EMP_TMOVSER where BDCODEMP = 1").AsInt64Def();
    if (wGravadas != wNotas)
      throw Exception("importadas " + std::to_string(wGravadas) + " de " + std::to_string(wNotas) + " notas");
    std::printf("importação: %d notas em %.2f s (%.0f notas/s); memória residente %.1f MB antes, pico %.1f MB\n", wNotas,
                s, wTaxa, wMemAntes, bench::PicoMB());
    const auto wTabelas = bench::TabelasQueCresceram(wCon, wLinhasAntes, bench::LinhasPorTabela(wCon, 1));
    long long wLinhasPiso = 0;
    const double sPiso = bench::InsercaoPiso(wCon, wTabelas, 1, 2, wLinhasPiso);
    const double wTaxaPiso = wNotas / (sPiso > 0 ? sPiso : 1e-9);
    std::printf("piso: %lld linhas de %zu tabelas inseridas de novo em %.2f s (%.0f notas/s)\n", wLinhasPiso,
                wTabelas.size(), sPiso, wTaxaPiso);
    bench::ImprimeRazao("importação", wTaxa, wTaxaPiso);
    LeituraIPM(wPasta, wNotas, false);
    LeituraIPM(wPasta, wNotas, true);
    TConexaoBanco::DefineAtual(nullptr);
    wCon.Desconecta();
  });
  std::error_code ec;
  fs::remove_all(wPasta, ec);
  if (wTemporario && !wBanco.empty()) fs::remove(wBanco, ec);
  return wRet;
}
