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
// printed as the ratio, with a digest of the rows stored (two builds that store the same rows print
// the same digest). Memory in N: after it, a quarter as many notes of a third company are imported
// the same way; the peak resident memory each import reaches over the memory it started from (the
// freed memory given back to the system before each) is printed, and the goal is the full import's
// peak no higher than the quarter's (flat in N).
//
// Then the national files, one note each, read by their parser against the same files only loaded
// (goals: 10,000 notes/s and half the floor's rate), and the heap a file adds to the run against
// the heap of its document held loaded (memory flat in the number of files).
// Then the readers that run their own loop, in bulk: one file of that many Infisc documents read by
// the parser, against the same file loaded alone (the floor), with its ratio.
// Then the bulk forms of the IPM reader alone: one TXT file and one XML file of that many notes,
// read by the parser as a manager runs it; the floor is loading the same files alone (the text
// decoded and split in lines, the XML document built).
// Then a document layout (Siappa) and an XMLX layout (Metropolis Web) in bulk: one file of that
// many notes read by the layout's parser, against the same file loaded alone.
// The Simpliss reader as the IPM one, its import text layout and its XML form.
// Last, the text layouts GISS Online (a ";" file of services taken) and TIPLAN (a fixed-position
// file of notes provided), each one file of that many notes imported end to end into a company of
// a city linked to the layout, as "escrita importar nfse" does, with the same floor and goal as the
// Abrasf import (its rows inserted again for a second company). Then the bulk forms of the Conam
// text and of the Sintese XML, as the IPM ones.
// Then the Barueri fixed-column text in bulk: one file of that many notes (records 2, two records 3
// and a record 4 each), read by the parser; the floor, the same file decoded and split in lines.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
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
#include "platform/rtl/StringList.h"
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

// Memory flat in the number of files: the parser lets each file's document go once read, so a run
// grows by the notes it keeps, well below what the documents would hold. A tenth of the files
// parsed into lists that are kept (the heap each file adds), then the same files' documents held
// loaded (the heap each document takes).
void MemoriaNacional(const TListaArquivosNFSe& prArquivos) {
  const size_t wQtd = std::max<size_t>(1, prArquivos.size() / 10);
  TListaArquivosNFSe wParte(prArquivos.begin(), prArquivos.begin() + static_cast<long>(wQtd));
  TComponent wDono(nullptr);
  TObjNFSeImport* p = CriaObjNFSeImport("TObjNFSeImport_Nacional", &wDono);
  if (!p) throw Exception("leitor nacional não registrado");
  p->FListArqs = &wParte;
  p->pSetEmpresa(1, 0, "11222333000181", Currency(), "", 0);
  TListaNotasNFSe wNotas, wCanceladas;
  TListaPessoasNFSe wPessoas;
  double a = bench::HeapMB();
  if (p->fValidaArquivo()) p->ExtrairDados(wNotas, wPessoas, wCanceladas);
  const double wPorArquivo = (bench::HeapMB() - a) * 1024.0 / static_cast<double>(wQtd);
  std::vector<std::unique_ptr<TXMLX_Doc>> wDocs;
  a = bench::HeapMB();
  for (const TArquivoNFSe& f : wParte) {
    wDocs.push_back(std::make_unique<TXMLX_Doc>());
    wDocs.back()->LoadFromText(DecodeText(ReadFileBytes(f.FTexto), teAuto));
  }
  const double wPorDocumento = (bench::HeapMB() - a) * 1024.0 / static_cast<double>(wQtd);
  std::printf("memória da leitura nacional: %.1f KB por arquivo lido (%zu arquivos), %.1f KB por documento mantido "
              "carregado; meta: por arquivo ao menos metade abaixo do documento: %s\n",
              wPorArquivo, wQtd, wPorDocumento,
              wPorArquivo * 2 <= wPorDocumento ? "atingida" : "não atingida nesta execução");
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
  MemoriaNacional(wArquivos);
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
  std::printf("piso: os mesmos arquivos só carregados como XML em %.2f s (%.0f notas/s; meta: a leitura ao menos a "
              "metade: %s)\n",
              sPiso, wTaxaPiso, wTaxa * 2 >= wTaxaPiso ? "atingida" : "não atingida nesta execução");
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


// A layout's reader over one file of prNotas notes, as its manager runs it (the company check, then
// the extraction), against the same file only loaded as a document (the floor): the document
// layout Siappa and the XMLX layout Metropolis Web.
void LeituraLoteLeiaute(const char* prNome, const char* prLeitor, const fs::path& prArquivo, const std::string& prTexto,
                        int prNotas, const char* prElemento) {
  std::ofstream(prArquivo, std::ios::binary) << prTexto;
  auto t = std::chrono::steady_clock::now();
  size_t wElementos = 0;
  {
    TXMLX_Doc d;
    d.LoadFromText(DecodeText(ReadFileBytes(prArquivo.string()), teAuto));
    wElementos = d.GetListNodes(prElemento, true).size();
  }
  const double sPiso = bench::Segundos(t);
  TComponent wDono(nullptr);
  TObjNFSeImport* p = CriaObjNFSeImport(prLeitor, &wDono);
  if (!p) throw Exception(std::string("leitor não registrado: ") + prLeitor);
  TListaArquivosNFSe wLista{{prArquivo.string(), 0}};
  p->FListArqs = &wLista;
  p->pSetEmpresa(1, 0, "11222333000181", Currency(), "", 0);
  TListaNotasNFSe wNotas, wCanceladas;
  TListaPessoasNFSe wPessoas;
  t = std::chrono::steady_clock::now();
  if (p->fValidaArquivo()) p->ExtrairDados(wNotas, wPessoas, wCanceladas);
  const double s = bench::Segundos(t);
  if (wNotas.Count() != prNotas || wElementos != static_cast<size_t>(prNotas))
    throw Exception(std::string(prNome) + ": lidas " + std::to_string(wNotas.Count()) + " de " + std::to_string(prNotas) +
                    " notas");
  const double wTaxa = prNotas / (s > 0 ? s : 1e-9), wTaxaPiso = prNotas / (sPiso > 0 ? sPiso : 1e-9);
  std::printf("leitura %s: %d notas em %.3f s (%.0f notas/s); pico %.1f MB\n", prNome, prNotas, s, wTaxa, bench::PicoMB());
  std::printf("piso: o arquivo carregado sozinho em %.3f s (%.0f notas/s; meta: a leitura a ao menos metade do piso: "
              "%s)\n",
              sPiso, wTaxaPiso, wTaxa * 2 >= wTaxaPiso ? "atingida" : "não atingida nesta execução");
  bench::ImprimeRazao((std::string("leitura ") + prNome).c_str(), wTaxa, wTaxaPiso);
  std::error_code e;
  fs::remove(prArquivo, e);
}

// Siappa's file of issued notes: one "Reg_NFS_E" per note, every other one cancelled.
std::string LoteSiappa(int prNotas) {
  std::string w = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NFS_E_PA_XML><cabecalho><Cab_CNPJ>11222333000181"
                  "</Cab_CNPJ></cabecalho><Detalhes_NFS_e>";
  for (int n = 1; n <= prNotas; ++n)
    w += "<Reg_NFS_E><NFS_E_NRO>" + std::to_string(n) + "</NFS_E_NRO><NFS_E_STATUS>" + (n % 2 ? "L" : "C") +
         "</NFS_E_STATUS><NFS_E_DATA_HORA_CAD>05/03/2024</NFS_E_DATA_HORA_CAD><NFS_E_TOM_CPF_CNPJ>12.345.678/0001-95"
         "</NFS_E_TOM_CPF_CNPJ><NFS_E_TOM_NOME_RSO>Tomador</NFS_E_TOM_NOME_RSO><NFS_E_VLR_BRUTO>100.00</NFS_E_VLR_BRUTO>"
         "<NFS_E_VLR_ISSQN>2.00</NFS_E_VLR_ISSQN><NFS_E_ALQ_APL>2</NFS_E_ALQ_APL><NFS_E_VLR_BASE_CALC>100.00"
         "</NFS_E_VLR_BASE_CALC></Reg_NFS_E>\n";
  return w + "</Detalhes_NFS_e></NFS_E_PA_XML>\n";
}

// Metropolis Web's list: notes issued with the ISS withheld and notes taken, alternately.
std::string LoteMetropolis(int prNotas) {
  std::string w = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ListaNfse>";
  for (int n = 1; n <= prNotas; ++n) {
    const bool wEmitida = n % 2 != 0;
    const std::string wPrestador = wEmitida ? "11.222.333/0001-81" : "12345678000195";
    const std::string wTomador = wEmitida ? "12.345.678/0001-95" : "11222333000181";
    w += "<CompNfse><Numero>" + std::to_string(n) + "</Numero><CodigoVerificacao>V" + std::to_string(n) +
         "</CodigoVerificacao><DataEmissao>2024-03-05</DataEmissao><Status>Normal</Status><Servico><subItemListaServico>"
         "01.07</subItemListaServico><valores><valorServicos>100.00</valorServicos><baseCalculo>100.00</baseCalculo>"
         "<aliquota>5</aliquota><valorIss>5.00</valorIss><issRetido>" +
         (wEmitida ? "SIM" : "NAO") + "</issRetido></valores></Servico><PrestadorServico><IdentificacaoPrestador><Cnpj>" +
         wPrestador + "</Cnpj></IdentificacaoPrestador><RazaoSocial>Prestador</RazaoSocial><endereco><Municipio>"
         "Curitiba (PR)</Municipio></endereco></PrestadorServico><TomadorServico><IdentificacaoTomador><cpfCnpj><Cnpj>" +
         wTomador + "</Cnpj></cpfCnpj></IdentificacaoTomador><RazaoSocial>Tomador</RazaoSocial></TomadorServico>"
         "</CompNfse>\n";
  }
  return w + "</ListaNfse>\n";
}

// A GISS Online line of a note taken from one provider (modality "T").
std::string NotaGISS(int n) {
  const std::string k = std::to_string(n);
  return "1;" + k + ";A;" + k + ";4455;FORNECEDOR SERVICOS LTDA;000000000;12345678000195;;;RUA;DAS FLORES 100;CENTRO;;"
         "01001000;SAO PAULO;SP;;;SERVICO TOMADO;1401;1.234,56;05/03/2024 10:00:00;1.234,56;2,00;24,69;1;1;N;T;03/2024\r\n";
}

// A TIPLAN note line (record 20, 1531 columns) of a note the company prCNPJ provided, its ISS withheld.
std::string NotaTIPLAN(int n, const std::string& prCNPJ) {
  std::string l(1531, ' ');
  auto Poe = [&l](size_t prPos, const std::string& t) { l.replace(prPos - 1, t.size(), t); };
  auto Zeros = [](const std::string& t, size_t w) { return std::string(w - t.size(), '0') + t; };
  Poe(1, "20");
  Poe(3, Zeros(std::to_string(n), 15));
  Poe(18, "1");
  Poe(19, "AB12CD34");
  Poe(28, "20240305");
  Poe(71, "2" + prCNPJ);
  Poe(116, "EMPRESA BENCH");
  Poe(712, "2" + std::string("12345678000195"));
  Poe(757, "CLIENTE COMERCIO SA");
  Poe(1192, "RJ");
  Poe(1293, "01" + std::string("3302007"));
  Poe(1330, "0000107");
  Poe(1346, "00500");
  Poe(1351, Zeros("100000", 15));
  Poe(1501, Zeros("5000", 15));
  Poe(1531, "1");
  return l + "\r\n";
}

// One layout's file of prNotas notes imported for prEmpresa as the command does; the floor: its rows
// inserted again for prPiso.
void ImportacaoLeiaute(TConexaoBanco& prCon, const char* prNome, const fs::path& prArquivo, int prEmpresa, int prPiso,
                       int prNotas) {
  const auto wAntes = bench::LinhasPorTabela(prCon, prEmpresa);
  const double wMemAntes = bench::MemoriaMB();
  TComponent wDono(nullptr);
  auto* f = new TImportacaoNFSe(&wDono, tdNFSe, false, true, false, 0);
  f->FCodEmp = prEmpresa;
  f->FDiretorioArquivos.push_back({prArquivo.string(), nullptr, 0});
  const auto t = std::chrono::steady_clock::now();
  f->IniciaProcesso();
  const double s = bench::Segundos(t);
  const long long wGravadas =
      prCon.ValorSQL("select count(*) from OKA_EMP_TMOVSER where BDCODEMP = " + std::to_string(prEmpresa)).AsInt64Def();
  if (wGravadas != prNotas)
    throw Exception(std::string(prNome) + ": importadas " + std::to_string(wGravadas) + " de " + std::to_string(prNotas) +
                    " notas");
  const double wTaxa = prNotas / (s > 0 ? s : 1e-9);
  std::printf("importação %s: %d notas de um arquivo em %.2f s (%.0f notas/s); memória residente %.1f MB antes, pico "
              "%.1f MB\n",
              prNome, prNotas, s, wTaxa, wMemAntes, bench::PicoMB());
  const auto wTabelas = bench::TabelasQueCresceram(prCon, wAntes, bench::LinhasPorTabela(prCon, prEmpresa));
  long long wLinhasPiso = 0;
  const double sPiso = bench::InsercaoPiso(prCon, wTabelas, prEmpresa, prPiso, wLinhasPiso);
  const double wTaxaPiso = prNotas / (sPiso > 0 ? sPiso : 1e-9);
  std::printf("piso: %lld linhas de %zu tabelas inseridas de novo em %.2f s (%.0f notas/s)\n", wLinhasPiso,
              wTabelas.size(), sPiso, wTaxaPiso);
  bench::ImprimeRazao((std::string("importação ") + prNome).c_str(), wTaxa, wTaxaPiso);
}

// Companies 3 and 4 of a city linked to GISS Online, 5 and 6 of one linked to TIPLAN (the second of
// each pair receives the floor's rows); one file of each layout imported.
void ImportacaoGissTiplan(const std::string& prBanco, int prNotas, const fs::path& prPasta) {
  for (const std::string a :
       {"empresa criar --codigo 3 --nome 'Bench GISS' --cnpj 22333444000181 --uf SP --municipio 3548500",
        "empresa criar --codigo 4 --nome 'Bench GISS piso' --cnpj 33444555000181 --uf SP --municipio 3548500",
        "empresa criar --codigo 5 --nome 'Bench TIPLAN' --cnpj 55666777000181 --uf RJ --municipio 3302007",
        "empresa criar --codigo 6 --nome 'Bench TIPLAN piso' --cnpj 66777888000181 --uf RJ --municipio 3302007",
        "empresa nfse --codigo 3 --participante 52998224725 --especie NFSE --serie A --leiaute 10 --desde 202001",
        "empresa nfse --codigo 4 --participante 52998224725 --especie NFSE --serie A",
        "empresa nfse --codigo 5 --participante 52998224725 --especie NFSE --serie A --leiaute 10 --desde 202001",
        "empresa nfse --codigo 6 --participante 52998224725 --especie NFSE --serie A"}) {
    const std::string c = std::string("'") + ESCRITA_EXECUTAVEL + "' " + a + " --banco '" + prBanco + "' >/dev/null";
    if (std::system(c.c_str()) != 0) throw Exception("falhou: escrita " + a);
  }
  TConexaoBanco wCon;
  wCon.Conecta(prBanco);
  TConexaoBanco::DefineAtual(&wCon);
  wCon.ExecSQL("update OKA_BASE_TVINCULOISS set BDCODTIPOISS = 1 where BDCODCID = 3548500");
  wCon.ExecSQL("update OKA_BASE_TVINCULOISS set BDCODTIPOISS = 47 where BDCODCID = 3302007");
  if (wCon.InTransaction()) wCon.Commit();
  std::error_code e;
  fs::create_directories(prPasta, e);
  const fs::path wGiss = prPasta / "giss.csv", wTiplan = prPasta / "tiplan.txt";
  {
    std::ofstream g(wGiss, std::ios::binary);
    g << "REGISTRO;NFINICIAL;SERIE;NFFINAL;INSCRICAO;RAZAOSOCIAL;INSCRICAOESTADUAL;CNPJCPF;EMAIL;FONE;TIPOLOGRADOURO;"
         "LOGRADOURO;BAIRRO;COMPLEMENTO;CEP;CIDADE;UF;PAIS;EXTERIOR;OBSERVACAO;CODSERVICO;VALORDOC;DATAEMISSAO;"
         "BASECALCULO;ALIQUOTA;VALORIMPOSTO;SITUACAO;TIPONF;RETIDO;MODALIDADE;COMPETENCIA\r\n";
    for (int n = 1; n <= prNotas; ++n) g << NotaGISS(n);
    std::ofstream t(wTiplan, std::ios::binary);
    t << "1055666777000181                       20240301\r\n";
    for (int n = 1; n <= prNotas; ++n) t << NotaTIPLAN(n, "55666777000181");
    t << "90" << std::to_string(prNotas) << "\r\n";
  }
  ImportacaoLeiaute(wCon, "GISS Online", wGiss, 3, 4, prNotas);
  ImportacaoLeiaute(wCon, "TIPLAN", wTiplan, 5, 6, prNotas);
  TConexaoBanco::DefineAtual(nullptr);
  wCon.Desconecta();
  fs::remove_all(prPasta, e);
}

// A note n of the Conam text form (a record 20 and its record 30 of IR), issued by the company.
std::string NotaConamTexto(int n) {
  return "20||" + std::to_string(n) +
         "|E|05/03/2024||CV" + std::to_string(n) +
         "|||||11222333000181|EMPRESA BENCH LTDA|Rua do Prestador|10|Sala 1|Centro|Campinas|SP|13010000|p@ex.com.br||||1||||"
         "12.345.678/0001-95|CLIENTE CONAM LTDA|Av Tomador|200||Jardim|Sao Paulo|SP|01001000|t@ex.com.br||||||||0702||"
         "1000,00|0,00|Servico prestado|1000,00|2,00|20,00|0,00\n30|IR||15,00\n";
}

// A note n of the Sintese XML, issued by the company, of two items (one with its IR withheld).
std::string NotaSintese(int n) {
  return "<nfse><numero>" + std::to_string(n) +
         "</numero><dataEmissao>2024-03-05T08:30:00</dataEmissao><codigoVerificacao>S" + std::to_string(n) +
         "</codigoVerificacao><status>Normal</status><prestadorServico><cnpj>11222333000181</cnpj><nomeRazao>Bench"
         "</nomeRazao></prestadorServico><tomadorServico><cpfCnpj>12345678000195</cpfCnpj><nomeRazao>Cliente Sintese"
         "</nomeRazao><municipioUf>Campinas - SP</municipioUf></tomadorServico><servicos><item><codigoMunicipal>1401"
         "</codigoMunicipal><valorServico>100.00</valorServico><valorBase>100.00</valorBase><aliquotaIss>2</aliquotaIss>"
         "<valorIss>2.00</valorIss><reterIr>true</reterIr><valorBaseIr>100.00</valorBaseIr><valorAliquotaIr>1.5"
         "</valorAliquotaIr><valorIr>1.50</valorIr></item><item><codigoMunicipal>702</codigoMunicipal><valorServico>"
         "300.00</valorServico><valorBase>300.00</valorBase><aliquotaIss>3</aliquotaIss><valorIss>9.00</valorIss></item>"
         "</servicos></nfse>";
}

// A reader over one file of prNotas notes, validated and read as a manager runs it: its rate, the
// floor's (the same file loaded alone: the text decoded and split in lines, or the XML document
// built) and the ratio.
void LeituraEmLote(const fs::path& prArquivo, const char* prNome, const char* prClasse, int prNotas, bool prXML,
                   const char* prNoNota) {
  TComponent wDono(nullptr);
  TObjNFSeImport* p = CriaObjNFSeImport(prClasse, &wDono);
  if (!p) throw Exception(std::string("leitor ") + prNome + " não registrado");
  TListaArquivosNFSe wLista{{prArquivo.string(), 0}};
  p->FListArqs = &wLista;
  p->pSetEmpresa(1, 0, "11222333000181", Currency(), "", 0);
  TListaNotasNFSe wNotas, wCanceladas;
  TListaPessoasNFSe wPessoas;
  const auto t = std::chrono::steady_clock::now();
  if (p->fValidaArquivo()) p->ExtrairDados(wNotas, wPessoas, wCanceladas);
  const double s = bench::Segundos(t);
  if (wNotas.Count() != prNotas)
    throw Exception(std::string(prNome) + ": lidas " + std::to_string(wNotas.Count()) + " de " + std::to_string(prNotas) +
                    " notas");
  const auto tp = std::chrono::steady_clock::now();
  const std::string wTexto = DecodeText(ReadFileBytes(prArquivo.string()), teAuto);
  size_t wPartes = 0;
  if (prXML) {
    TXMLX_Doc d;
    d.LoadFromText(wTexto);
    wPartes = d.GetListNodes(prNoNota, true).size();
  } else {
    for (char c : wTexto) wPartes += c == '\n';
  }
  const double sPiso = bench::Segundos(tp);
  const double wTaxa = prNotas / (s > 0 ? s : 1e-9), wTaxaPiso = prNotas / (sPiso > 0 ? sPiso : 1e-9);
  std::printf("leitura %s: %d notas em %.3f s (%.0f notas/s); pico %.1f MB\n", prNome, prNotas, s, wTaxa, bench::PicoMB());
  std::printf("piso: arquivo carregado sozinho (%zu elementos ou linhas) em %.3f s (%.0f notas/s)\n", wPartes, sPiso,
              wTaxaPiso);
  bench::ImprimeRazao((std::string("leitura ") + prNome).c_str(), wTaxa, wTaxaPiso);
  std::printf("meta: ao menos metade do piso: %s\n", wTaxa * 2 >= wTaxaPiso ? "atingida" : "não atingida nesta execução");
}

// The bulk forms of the Conam text and of the Sintese XML: one file of prNotas notes each.
void LeiturasConamSintese(const fs::path& prPasta, int prNotas) {
  std::error_code e;
  fs::create_directories(prPasta, e);
  const fs::path wConam = prPasta / "conam.txt", wSintese = prPasta / "sintese.xml";
  {
    std::ofstream f(wConam, std::ios::binary);
    f << "10|11222333000181|EMPRESA BENCH LTDA|032024\n";
    for (int n = 1; n <= prNotas; ++n) f << NotaConamTexto(n);
    f << "90|" << prNotas << "\n";
  }
  {
    std::ofstream f(wSintese, std::ios::binary);
    f << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><listaNfse>";
    for (int n = 1; n <= prNotas; ++n) f << NotaSintese(n);
    f << "</listaNfse>";
  }
  LeituraEmLote(wConam, "Conam TXT", "TObjNFSEImport_Conam", prNotas, false, "");
  LeituraEmLote(wSintese, "Sintese XML", "TObjNFSeImport_Sintese", prNotas, true, "nfse");
  fs::remove_all(prPasta, e);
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
          "empresa nfse --codigo 2 --participante 52998224725 --especie NFSE --serie A",
          "empresa criar --codigo 9 --nome 'Bench quarto' --cnpj 11222333000262 --uf BA --municipio 2927408",
          "empresa nfse --codigo 9 --participante 52998224725 --especie NFSE --serie A",
          "empresa criar --codigo 8 --nome 'Bench memória' --cnpj 11222333000343 --uf BA --municipio 2927408",
          "empresa nfse --codigo 8 --participante 52998224725 --especie NFSE --serie A"}) {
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
    // The notes taken by a company, files prPrefixo<n>.xml.
    auto Notas = [&](int prQtd, const char* prPrefixo, const char* prTomador) {
      std::vector<std::string> w;
      for (int n = 1; n <= prQtd; ++n) {
        w.push_back((wPasta / (prPrefixo + std::to_string(n) + ".xml")).string());
        std::ofstream(w.back(), std::ios::binary) << app::TextoNFSeGerada("12345678000195", prTomador, "Bench", 2927408, n);
      }
      return w;
    };
    // Imports the files into the company as the command does; answers the peak of resident memory
    // over the memory the import started from (freed memory given back to the system first), in MB,
    // or -1 where the kernel does not let the peak be set back.
    auto Importa = [](int prEmpresa, const std::vector<std::string>& prArquivos) {
      ::malloc_trim(0);
      const double wAntes = bench::MemoriaMB();
      const bool wZerou = bench::ZeraPico();
      {
        TComponent wDono(nullptr);
        auto* f = new TImportacaoNFSe(&wDono, tdNFSe, false, true, false, 0);
        f->FCodEmp = prEmpresa;
        for (const auto& a : prArquivos) f->FDiretorioArquivos.push_back({a, nullptr, 0});
        f->IniciaProcesso();
      }
      return wZerou ? bench::PicoDesdeZeroMB() - wAntes : -1.0;
    };
    const std::vector<std::string> wArquivos = Notas(wNotas, "s", "11222333000181");
    const double wMemAntes = bench::MemoriaMB();
    const auto wOperacoesAntes = bench::OperacoesPorTabela(wCon);
    const auto t = std::chrono::steady_clock::now();
    const double wPicoPrimeira = Importa(1, wArquivos);
    const double s = bench::Segundos(t);
    const auto wOperacoesDepois = bench::OperacoesPorTabela(wCon);
    const double wTaxa = wNotas / (s > 0 ? s : 1e-9);
    const long long wGravadas = wCon.ValorSQL("select count(*) from OKA_EMP_TMOVSER where BDCODEMP = 1").AsInt64Def();
    if (wGravadas != wNotas)
      throw Exception("importadas " + std::to_string(wGravadas) + " de " + std::to_string(wNotas) + " notas");
    std::printf("importação: %d notas (cadastro com mais %d participantes) em %.2f s (%.0f notas/s; meta 1000 notas/s: "
                "%s); memória residente %.1f MB antes, pico %.1f MB\n",
                wNotas, wParticipantes, s, wTaxa, wTaxa >= 1000 ? "atingida" : "não atingida nesta execução", wMemAntes,
                bench::PicoMB());
    const auto wTabelas = bench::TabelasQueCresceram(wCon, wLinhasAntes, bench::LinhasPorTabela(wCon, 1));
    std::printf("resumo das linhas gravadas (%zu tabelas): %016llx\n", wTabelas.size(),
                bench::ResumoTabelas(wCon, 1, wTabelas));
    long long wLinhasPiso = 0;
    const auto wOperacoesPiso = bench::OperacoesPorTabela(wCon);
    const double sPiso = bench::InsercaoPiso(wCon, wTabelas, 1, 2, wLinhasPiso);
    bench::ImprimeOperacoes("importação", wOperacoesAntes, wOperacoesDepois);
    bench::ImprimeOperacoes("piso", wOperacoesPiso, bench::OperacoesPorTabela(wCon));
    const double wTaxaPiso = wNotas / (sPiso > 0 ? sPiso : 1e-9);
    std::printf("piso: %lld linhas de %zu tabelas inseridas de novo em %.2f s (%.0f notas/s)\n", wLinhasPiso,
                wTabelas.size(), sPiso, wTaxaPiso);
    bench::ImprimeRazao("importação", wTaxa, wTaxaPiso);
    std::printf("meta: a importação ao menos um terço do piso: %s\n",
                wTaxa * 3 >= wTaxaPiso ? "atingida" : "não atingida nesta execução");
    // Memory flat in N: the same import with a quarter of the notes and then with all of them, each for a
    // company of its own (company 1's rows stay). Both after the timed run: the first import of a
    // process also pays once for what any later one reuses — the program's code paged in, the engine's
    // compiled routines and triggers and its metadata (about 25 MB) — which is not memory per note.
    const int wQuarto = std::max(1, wNotas / 4);
    const double wPicoQuarto = Importa(9, Notas(wQuarto, "q", "11222333000262"));
    const double wPicoN = Importa(8, Notas(wNotas, "m", "11222333000343"));
    std::printf("memória da primeira importação do processo: pico +%.1f MB com %d notas\n", wPicoPrimeira, wNotas);
    std::printf("memória da importação: pico +%.1f MB com %d notas, +%.1f MB com %d (%.2f KB a mais por nota a mais); "
                "meta: plana em N (o pico com N notas não passa de 10%% acima do pico com N/4): %s\n",
                wPicoQuarto, wQuarto, wPicoN, wNotas,
                wNotas > wQuarto ? (wPicoN - wPicoQuarto) * 1024.0 / (wNotas - wQuarto) : 0.0,
                wPicoN < 0 || wPicoQuarto < 0 ? "não medida (o sistema não deixa zerar o pico)"
                : wPicoN <= wPicoQuarto * 1.1 + 1.0 ? "atingida"
                                                    : "não atingida nesta execução");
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
  // A document layout and an XMLX layout in bulk, each reader against its file loaded alone.
  const fs::path wLoteLeiaute = fs::temp_directory_path() / ("escrita-bench-nfse-leiaute-" + wPid + ".xml");
  const int wRetLeiautes = bench::Roda("escrita_bench_leitura_nfse_siappa_metropolis", [&]() {
    LeituraLoteLeiaute("Siappa", "TObjNFSeImport_Siappa", wLoteLeiaute, LoteSiappa(wNotas), wNotas, "Reg_NFS_E");
    LeituraLoteLeiaute("Metropolis Web", "TObjNFSEImport_METROPOLISWEB", wLoteLeiaute, LoteMetropolis(wNotas), wNotas,
                       "CompNfse");
  });
  // The Simpliss reader in bulk, its import text layout and its XML form: one file of that many
  // notes each, read by the parser as a manager runs it; the floor, the same file loaded alone (the
  // text decoded and split in lines, the XML document built).
  const fs::path wSimpliss = fs::temp_directory_path() / ("escrita-bench-nfse-simpliss-" + wPid);
  const int wRetSimpliss = bench::Roda("escrita_bench_leitura_nfse_simpliss", [&]() {
    std::error_code e;
    fs::create_directories(wSimpliss, e);
    for (const bool wXML : {false, true}) {
      const fs::path a = wSimpliss / (wXML ? "simpliss.xml" : "simpliss.txt");
      {
        std::ofstream o(a, std::ios::binary);
        if (wXML) o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NOTAS>";
        else o << "SIMPLISS|2.0\r\n";
        for (int n = 1; n <= wNotas; ++n) {
          const std::string k = std::to_string(n);
          if (wXML) {
            o << "<NOTA><NUMERO>" << k << "</NUMERO><SERIE>E</SERIE><CD_VERIFICACAO>V" << k
              << "</CD_VERIFICACAO><CD_NATUREZA_OPERACAO>1</CD_NATUREZA_OPERACAO><CD_STATUS>1</CD_STATUS>"
                 "<DT_COMPETENCIA>2024-03-05</DT_COMPETENCIA><CD_TRIBUTACAO_MUNICIPIO>0107</CD_TRIBUTACAO_MUNICIPIO>"
                 "<CNPJ>11222333000181</CNPJ><TOM_CPF_CNPJ>12345678000195</TOM_CPF_CNPJ><TOM_RAZAO_SOCIAL>Tomador"
                 "</TOM_RAZAO_SOCIAL><TOM_ENDERECO_UF>BA</TOM_ENDERECO_UF><VL_SERVICO>1000.00</VL_SERVICO><VL_IR>15.00"
                 "</VL_IR><VL_ISS>20.00</VL_ISS><VL_BASE_CALCULO>1000.00</VL_BASE_CALCULO><VL_ALIQUOTA>2.00</VL_ALIQUOTA>"
                 "</NOTA>";
          } else {
            std::vector<std::string> c(77);
            c[0] = "1", c[1] = k, c[2] = "A", c[3] = "11222333000181", c[6] = "V" + k, c[7] = "1", c[8] = "1", c[10] = "1";
            c[15] = "2024-03-05", c[19] = "0107", c[21] = "2927408", c[22] = "1000.00", c[27] = "15.00", c[29] = "T";
            c[30] = "20.00", c[33] = "1000.00", c[34] = "2.00", c[54] = "12345678000195", c[57] = "Tomador";
            for (size_t i = 0; i < c.size(); ++i) o << (i ? "|" : "") << c[i];
            o << "\r\n";
          }
        }
        if (wXML) o << "</NOTAS>";
      }
      TComponent wDono(nullptr);
      TObjNFSeImport* p = CriaObjNFSeImport("TObjNFSEImport_Simpliss", &wDono);
      if (!p) throw Exception("leitor Simpliss não registrado");
      TListaArquivosNFSe wLista{{a.string(), 0}};
      p->FListArqs = &wLista;
      p->pSetEmpresa(1, 0, "11222333000181", Currency(1.5), "", 0);
      TListaNotasNFSe wLidas, wCanceladas;
      TListaPessoasNFSe wPessoas;
      auto t = std::chrono::steady_clock::now();
      p->ExtrairDados(wLidas, wPessoas, wCanceladas);
      const double s = bench::Segundos(t);
      if (wLidas.Count() != wNotas) throw Exception("Simpliss: lidas " + std::to_string(wLidas.Count()) + " notas");
      t = std::chrono::steady_clock::now();
      const std::string wTexto = DecodeText(ReadFileBytes(a.string()), teAuto);
      size_t wItens = 0;
      if (wXML) {
        TXMLX_Doc d;
        d.LoadFromText(wTexto);
        wItens = d.GetListNodes("NOTA", true).size();
      } else {
        TStringList wLinhas;
        wLinhas.SetText(wTexto);
        wItens = static_cast<size_t>(wLinhas.Count());
      }
      const double sPiso = bench::Segundos(t);
      const double wTaxa = wNotas / (s > 0 ? s : 1e-9), wTaxaPiso = wNotas / (sPiso > 0 ? sPiso : 1e-9);
      std::printf("leitura Simpliss %s: %d notas em %.3f s (%.0f notas/s); pico %.1f MB\n", wXML ? "XML" : "TXT", wNotas,
                  s, wTaxa, bench::PicoMB());
      std::printf("piso: arquivo carregado sozinho (%zu elementos ou linhas) em %.3f s (%.0f notas/s)\n", wItens, sPiso,
                  wTaxaPiso);
      bench::ImprimeRazao(wXML ? "leitura Simpliss XML" : "leitura Simpliss TXT", wTaxa, wTaxaPiso);
    }
  });
  // The bulk forms of the XMLX-base layouts: the Conam text and the Sintese XML.
  const int wRetXMLX = bench::Roda("escrita_bench_leitura_nfse_conam_sintese",
                                   [&]() { LeiturasConamSintese(wPasta / "conam-sintese", wNotas); });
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
  // The text layouts GISS Online and TIPLAN, end to end, in the same database.
  const int wRetTexto = wRet != 0 ? 0 : bench::Roda("escrita_bench_importacao_nfse_giss_tiplan", [&]() {
    ImportacaoGissTiplan(wBanco, wNotas, wPasta / "texto");
  });
  std::error_code ec;
  fs::remove(wLoteLeiaute, ec);
  fs::remove(wLote, ec);
  fs::remove_all(wPasta, ec);
  fs::remove_all(wSimpliss, ec);
  fs::remove(wBarueri, ec);
  if (wTemporario && !wBanco.empty()) fs::remove(wBanco, ec);
  return wRet != 0      ? wRet
         : wRetInfisc != 0 ? wRetInfisc
         : wRetLeiautes != 0 ? wRetLeiautes
         : wRetSimpliss != 0 ? wRetSimpliss
         : wRetXMLX != 0   ? wRetXMLX
         : wRetBarueri != 0 ? wRetBarueri
                           : wRetTexto;
}
