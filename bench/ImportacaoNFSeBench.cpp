// Time and memory of the NFS-e import of Abrasf files read by their own manager, end to end.
//
//   escrita_bench_importacao_nfse [notas=2000] [banco] [participantes=5000]
//
// Writes that many demonstration service notes (to a temporary folder), imports them all into a
// company of a new database (or of the database given) whose participant registry holds, as an
// office's does, that many other participants, as "escrita importar nfse" does, confirmed
// without a review, and prints the notes per second and the peak resident memory. The floor of the
// same run: the rows the import stored in the company's tables inserted again (for a second
// company), one prepared INSERT per table in one transaction; the import's rate over the floor's is
// printed as the ratio.
//
// Then the readers that run their own loop, in bulk: one file of that many Infisc documents read by
// the parser, against the same file loaded alone (the floor), with its ratio.
// Then the bulk forms of the IPM reader alone: one TXT file and one XML file of that many notes,
// read by the parser as a manager runs it; the floor is loading the same files alone (the text
// decoded and split in lines, the XML document built).
// Then the Barueri fixed-column text in bulk: one file of that many notes (records 2, two records 3
// and a record 4 each), read by the parser; the floor, the same file decoded and split in lines.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../app/escrita/Comandos.h"
#include "BenchComum.h"
#include "import/nfse/parsers/uObjNFSeImport_Barueri.h"
#include "import/nfse/parsers/uObjNFSeImport_DocumentosProprios.h"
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

// A note of the national layout, number n, issued by the company with the federal withholdings.
std::string NotaNacional(int n) {
  const std::string k = "3550308121122233300018100000" + std::to_string(1000000000 + n) + "2403" +
                        std::to_string(100000000 + n) + "0";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NFSe xmlns=\"http://www.sped.fazenda.gov.br/nfse\" "
         "versao=\"1.00\"><infNFSe Id=\"NFS" + k + "\"><nNFSe>" + std::to_string(n) +
         "</nNFSe><cLocIncid>3550308</cLocIncid><cStat>100</cStat><dhProc>2024-03-15T10:20:30-03:00</dhProc><emit>"
         "<CNPJ>11222333000181</CNPJ><xNome>Bench</xNome><enderNac><xLgr>Rua A</xLgr><nro>1</nro><cMun>3550308</cMun>"
         "<UF>SP</UF><CEP>01001000</CEP></enderNac></emit><valores><vBC>1000.00</vBC><pAliqAplic>2.50</pAliqAplic>"
         "<vISSQN>25.00</vISSQN></valores><DPS versao=\"1.00\"><infDPS><serie>900</serie><dCompet>2024-03-14</dCompet>"
         "<tpEmit>1</tpEmit><toma><CNPJ>12345678000195</CNPJ><xNome>Tomador</xNome><end><endNac><cMun>3304557</cMun>"
         "</endNac><xLgr>Av B</xLgr><nro>2</nro></end></toma><serv><cServ><cTribNac>010101</cTribNac><xDescServ>"
         "Servico</xDescServ></cServ></serv><valores><vServPrest><vServ>1000.00</vServ></vServPrest><trib><tribMun>"
         "<tpRetISSQN>1</tpRetISSQN></tribMun><tribFed><piscofins><CST>01</CST><vBCPisCofins>1000.00</vBCPisCofins>"
         "<tpRetPisCofins>1</tpRetPisCofins></piscofins><vRetCSLL>10.00</vRetCSLL></tribFed></trib></valores></infDPS>"
         "</DPS></infNFSe></NFSe>\n";
}

// The national files read by their parser against the same files only loaded as XML (the floor).
void BenchNacional(int prNotas, const fs::path& prPasta) {
  std::error_code e;
  fs::create_directories(prPasta, e);
  TListaArquivosNFSe wArquivos;
  for (int n = 1; n <= prNotas; ++n) {
    wArquivos.push_back({(prPasta / ("n" + std::to_string(n) + ".xml")).string(), 0});
    std::ofstream(wArquivos.back().FTexto, std::ios::binary) << NotaNacional(n);
  }
  auto t = std::chrono::steady_clock::now();
  size_t wNos = 0;
  for (const TArquivoNFSe& a : wArquivos) {
    TXMLX_Doc d;
    d.LoadFromText(DecodeText(ReadFileBytes(a.FTexto), teAuto));
    wNos += d.GetListNodes("NFSe", true).size();
  }
  const double sPiso = bench::Segundos(t);
  const double wMemAntes = bench::MemoriaMB();
  TComponent wDono(nullptr);
  TObjNFSeImport* p = CriaObjNFSeImport("TObjNFSeImport_Nacional", &wDono);
  if (!p) throw Exception("leitor nacional não registrado");
  p->FListArqs = &wArquivos;
  p->pSetEmpresa(1, 0, "11222333000181", Currency(), "", 0);
  TListaNotasNFSe wLista;
  TListaPessoasNFSe wPessoas;
  TListaNotasNFSe wCanceladas;
  t = std::chrono::steady_clock::now();
  if (p->fValidaArquivo()) p->ExtrairDados(wLista, wPessoas, wCanceladas);
  const double s = bench::Segundos(t);
  if (wLista.Count() != prNotas || wNos != static_cast<size_t>(prNotas))
    throw Exception("lidas " + std::to_string(wLista.Count()) + " de " + std::to_string(prNotas) + " notas nacionais");
  const double wTaxa = prNotas / (s > 0 ? s : 1e-9), wTaxaPiso = prNotas / (sPiso > 0 ? sPiso : 1e-9);
  std::printf("leitura nacional: %d arquivos em %.2f s (%.0f notas/s; meta 10000 notas/s: %s); memória %.1f MB antes, "
              "pico %.1f MB\n",
              prNotas, s, wTaxa, wTaxa >= 10000 ? "atingida" : "não atingida nesta execução", wMemAntes, bench::PicoMB());
  std::printf("piso: os mesmos arquivos só carregados como XML em %.2f s (%.0f notas/s; meta: ao menos metade)\n", sPiso,
              wTaxaPiso);
  bench::ImprimeRazao("leitura nacional", wTaxa, wTaxaPiso);
  fs::remove_all(prPasta, e);
}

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
  const int wParticipantes = argc > 3 ? std::atoi(argv[3]) : 5000;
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
    // The office's other participants (documents written with their punctuation, as typed).
    if (wParticipantes > 0) {
      wCon.ExecSQL("EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE D VARCHAR(14); BEGIN WHILE (I < " +
                   std::to_string(wParticipantes) +
                   ") DO BEGIN D = LPAD(CAST(900000000 + I AS VARCHAR(14)), 14, '0');"
                   " INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) VALUES (500000 + :I, 'Participante ' || :I,"
                   " SUBSTRING(:D FROM 1 FOR 2) || '.' || SUBSTRING(:D FROM 3 FOR 3) || '.' || SUBSTRING(:D FROM 6 FOR 3)"
                   " || '/' || SUBSTRING(:D FROM 9 FOR 4) || '-' || SUBSTRING(:D FROM 13 FOR 2)); I = I + 1; END END");
      if (wCon.InTransaction()) wCon.Commit();
    }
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
    std::printf("importação: %d notas (cadastro com mais %d participantes) em %.2f s (%.0f notas/s); memória residente"
                " %.1f MB antes, pico %.1f MB\n",
                wNotas, wParticipantes, s, wTaxa, wMemAntes, bench::PicoMB());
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
    BenchNacional(wNotas, wPasta / "nacional");
  });
  // The readers that run their own loop over the files, in bulk: one file of that many Infisc
  // documents of two service items each, read by the parser; the floor, the same file loaded alone.
  const fs::path wLote = fs::temp_directory_path() / ("escrita-bench-nfse-infisc-" + wPid + ".xml");
  const int wRetInfisc = bench::Roda("escrita_bench_leitura_nfse_infisc", [&]() {
    {
      std::ofstream o(wLote, std::ios::binary);
      o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><lote>";
      for (int n = 1; n <= wNotas; ++n)
        o << "<NFS-e><infNFSe><Id><nNFS-e>" << n << "</nNFS-e><dEmi>2024-03-05</dEmi><refNF>R" << n
          << "</refNF><cancelada>N</cancelada></Id><prest><CNPJ>11222333000181</CNPJ><xNome>Bench</xNome><end><UF>BA</UF>"
             "</end></prest><TomS><CNPJ>12345678000195</CNPJ><xNome>Tomador</xNome><ender><UF>BA</UF></ender></TomS>"
             "<det><serv><cServ>0107</cServ><vServ>100.00</vServ><vBCISS>100.00</vBCISS><pISS>5</pISS><vISS>5.00</vISS>"
             "</serv></det><det><serv><cServ>1401</cServ><vServ>50.00</vServ><vBCISS>40.00</vBCISS><pISS>2</pISS>"
             "<vISS>0.80</vISS></serv></det><total/></infNFSe></NFS-e>";
      o << "</lote>";
    }
    auto t = std::chrono::steady_clock::now();
    {
      TXMLX_Doc d;
      d.LoadFromFile(wLote.string());
    }
    const double sPiso = bench::Segundos(t);
    TComponent wDono(nullptr);
    TObjNFSEImport_Infisc p(&wDono);
    TListaArquivosNFSe wLista{{wLote.string(), 0}};
    p.FListArqs = &wLista;
    p.pSetEmpresa(1, 0, "11222333000181", Currency(), "", 0);
    TListaNotasNFSe wLidas, wCanceladas;
    TListaPessoasNFSe wPessoas;
    t = std::chrono::steady_clock::now();
    p.ExtrairDados(wLidas, wPessoas, wCanceladas);
    const double s = bench::Segundos(t);
    if (wLidas.Count() != 2 * wNotas) throw Exception("lidos " + std::to_string(wLidas.Count()) + " registros");
    const double wTaxa = wNotas / (s > 0 ? s : 1e-9), wTaxaPiso = wNotas / (sPiso > 0 ? sPiso : 1e-9);
    std::printf("leitura Infisc: %d notas em %.2f s (%.0f notas/s); pico %.1f MB\n", wNotas, s, wTaxa, bench::PicoMB());
    std::printf("piso: o arquivo carregado sozinho em %.2f s (%.0f notas/s)\n", sPiso, wTaxaPiso);
    bench::ImprimeRazao("leitura Infisc", wTaxa, wTaxaPiso);
  });
  // The Barueri text in bulk.
  const fs::path wBarueri = fs::temp_directory_path() / ("escrita-bench-nfse-barueri-" + wPid + ".txt");
  const int wRetBarueri = bench::Roda("escrita_bench_leitura_nfse_barueri", [&]() {
    {
      auto C = [](const std::string& t, size_t n) { return t.size() >= n ? t.substr(0, n) : t + std::string(n - t.size(), ' '); };
      auto Z = [](const std::string& t, size_t n) { return t.size() >= n ? t : std::string(n - t.size(), '0') + t; };
      std::ofstream o(wBarueri, std::ios::binary);
      o << "1" << C("1234567", 7) << "2024030120240331PMB002" << C("", 11) << "\r\n";
      for (int n = 1; n <= wNotas; ++n) {
        o << "2" << C("A", 5) << Z(std::to_string(n % 1000000), 6) << "20240305103000" << C("V" + std::to_string(n), 24)
          << C("", 14) << "TSE" << C("", 8) << C("", 18) << C("98765432000198", 14) << C("Cliente Comercio", 100)
          << C("Rua das Araucarias", 100) << C("120", 9) << C("", 20) << C("Jardim Belval", 40) << C("Barueri", 40)
          << "SP06420150" << C("Brasil", 50) << C("compras@cliente.com.br", 152) << "\r\n";
        for (const char* l : {"171900001", "080200001"})
          o << "3000001" << C("Consultoria", 60) << l << Z("50000", 15) << "0200\r\n";
        o << "4VN" << Z("1000", 15) << "\r\n";
      }
      o << "9" << Z(std::to_string(wNotas), 7) << C("", 33) << "\r\n";
    }
    auto t = std::chrono::steady_clock::now();
    size_t wLinhas = 0;
    {
      const std::string wTexto = DecodeText(ReadFileBytes(wBarueri.string()), teAuto);
      for (char c : wTexto) wLinhas += c == '\n';
    }
    const double sPiso = bench::Segundos(t);
    TComponent wDono(nullptr);
    TObjNFSEImport_Barueri p(&wDono);
    TListaArquivosNFSe wLista{{wBarueri.string(), 0}};
    p.FListArqs = &wLista;
    p.pSetEmpresa(1, 0, "11222333000181", Currency(), "", 0);
    p.SetInscMun("1234567");
    TListaNotasNFSe wLidas, wCanceladas;
    TListaPessoasNFSe wPessoas;
    t = std::chrono::steady_clock::now();
    p.ExtrairDados(wLidas, wPessoas, wCanceladas);
    const double s = bench::Segundos(t);
    const int wEsperados = 2 * std::min(wNotas, 999999);
    if (wLidas.Count() != wEsperados) throw Exception("Barueri: lidos " + std::to_string(wLidas.Count()) + " registros");
    const double wTaxa = wNotas / (s > 0 ? s : 1e-9), wTaxaPiso = wNotas / (sPiso > 0 ? sPiso : 1e-9);
    std::printf("leitura Barueri TXT: %d notas em %.3f s (%.0f notas/s); pico %.1f MB\n", wNotas, s, wTaxa, bench::PicoMB());
    std::printf("piso: arquivo decodificado e dividido em %zu linhas em %.3f s (%.0f notas/s)\n", wLinhas, sPiso, wTaxaPiso);
    bench::ImprimeRazao("leitura Barueri TXT", wTaxa, wTaxaPiso);
  });
  std::error_code ec;
  fs::remove(wLote, ec);
  fs::remove(wBarueri, ec);
  fs::remove_all(wPasta, ec);
  if (wTemporario && !wBanco.empty()) fs::remove(wBanco, ec);
  return wRet != 0 ? wRet : wRetInfisc != 0 ? wRetInfisc : wRetBarueri;
}
