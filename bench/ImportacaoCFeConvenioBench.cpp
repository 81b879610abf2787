// Time and memory of the CF-e SAT coupon import and of the Convênio ICMS 115/03 import, end to end.
//
//   escrita_bench_importacao_cfe_convenio [cupons=2000] [banco|-] [itens=10000]
//
// Writes that many coupons of 5 items (three SAT devices, 40 products, ICMS 00, 40 and 60, PIS/COFINS
// by rate, a discount on every item, a recipient CPF on every third coupon) to a temporary folder,
// imports them into a company of a new database (or of the database given) as "escrita importar
// cfe-sat" does, confirmed by the review without a screen, and prints the coupons per second and the
// peak resident memory. The floor of the same run: the coupons parsed again (the XML read) and the
// rows the import stored in the company's tables inserted again for a second company, one prepared
// INSERT per table in one transaction; the import's rate over the floor's is printed as the ratio.
//
// Then a Convênio ICMS 115/03 set of March 2024 (layout of 2017, model 22) of that many items, five
// per note, the notes of 100 registered participants, CFOP 5307 and 5303, ICMS at 25 %, imported
// into a third company as "escrita importar convenio115" does and confirmed the same way. Its floor:
// the set's files read again line by line and the rows the import stored in the company's tables
// inserted again for a fourth company, as above. The Convênio's own peak memory is printed as well
// (the kernel's peak started again before it), with its growth over the memory in use at its start.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchComum.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/other/Convenio115Teste.h"
#include "import/other/uImportacaoICMS115DBMgr.h"
#include "import/other/uImportacaoSATCFeMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/XMLX.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Instalador.h"

namespace fs = std::filesystem;
using namespace escrita;

namespace ImportacaoCFeConvenioBench_ {

double ResidenteMB() {
  struct rusage wUso {};
  getrusage(RUSAGE_SELF, &wUso);
  return wUso.ru_maxrss / 1024.0;
}

// The kernel's peak resident memory of the process (VmHWM), in MB; -1 when not known.
double PicoAtualMB() {
  std::ifstream f("/proc/self/status");
  for (std::string l; std::getline(f, l);)
    if (l.rfind("VmHWM:", 0) == 0) return std::atof(l.c_str() + 6) / 1024.0;
  return -1;
}

// Starts the peak resident memory again from the current one, so that the peak read after a part
// is that part's own and not an earlier part's; false when the kernel does not allow it.
bool ZeraPico() {
  std::ofstream f("/proc/self/clear_refs");
  f << "5";
  f.flush();
  return static_cast<bool>(f);
}

double Segundos(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

std::string ComDigito(std::string prChave) {
  int s = 0, p = 2;
  for (auto it = prChave.rbegin(); it != prChave.rend(); ++it) {
    s += (*it - '0') * p;
    p = p == 9 ? 2 : p + 1;
  }
  const int r = s % 11;
  return prChave + std::to_string(r < 2 ? 0 : 11 - r);
}

// Coupon n of company 12.345.678/0001-95, issued in March 2024.
std::string Cupom(int n) {
  char wNum[8], wDia[4], wSerie[12];
  snprintf(wNum, sizeof wNum, "%06d", n % 1000000);
  snprintf(wDia, sizeof wDia, "%02d", 1 + n % 28);
  snprintf(wSerie, sizeof wSerie, "90000400%d", n % 3);
  const std::string wChave = ComDigito(std::string("352403") + "12345678000195" + "59" + wSerie + wNum + "123456");
  std::string w = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><infCFe Id=\"CFe" + wChave +
                  "\" versao=\"0.08\"><ide><cUF>35</cUF><cNF>123456</cNF><mod>59</mod><nserieSAT>" + wSerie +
                  "</nserieSAT><nCFe>" + wNum + "</nCFe><dEmi>202403" + wDia +
                  "</dEmi><hEmi>101500</hEmi><numeroCaixa>001</numeroCaixa></ide><emit><CNPJ>12345678000195</CNPJ>"
                  "<xNome>SUPERMERCADO</xNome><IE>111111111111</IE></emit>" +
                  std::string(n % 3 == 0 ? "<dest><CPF>52998224725</CPF></dest>" : "<dest/>");
  for (int i = 1; i <= 5; ++i) {
    const int p = (n * 5 + i) % 40;
    const std::string wCod = "P" + std::to_string(p);
    const char* wICMS = i <= 3 ? "<ICMS00><Orig>0</Orig><CST>00</CST><pICMS>18.00</pICMS><vICMS>35.64</vICMS></ICMS00>"
                        : i == 4 ? "<ICMS40><Orig>0</Orig><CST>60</CST></ICMS40>"
                                 : "<ICMS40><Orig>0</Orig><CST>40</CST></ICMS40>";
    w += "<det nItem=\"" + std::to_string(i) + "\"><prod><cProd>" + wCod + "</cProd><cEAN>SEM GTIN</cEAN><xProd>PRODUTO " +
         wCod + "</xProd><NCM>10063021</NCM><CFOP>" + (i == 4 ? "5405" : "5102") +
         "</CFOP><uCom>UN</uCom><qCom>2.0000</qCom><vUnCom>100.00</vUnCom><vProd>200.00</vProd><indRegra>A</indRegra>"
         "<vDesc>2.00</vDesc><vItem>198.00</vItem></prod><imposto><ICMS>" + wICMS +
         "</ICMS><PIS><PISAliq><CST>01</CST><vBC>198.00</vBC><pPIS>0.0165</pPIS><vPIS>3.27</vPIS></PISAliq></PIS>"
         "<COFINS><COFINSAliq><CST>01</CST><vBC>198.00</vBC><pCOFINS>0.0760</pCOFINS><vCOFINS>15.05</vCOFINS>"
         "</COFINSAliq></COFINS></imposto></det>";
  }
  w += "<total><ICMSTot><vICMS>106.92</vICMS><vProd>1000.00</vProd><vDesc>10.00</vDesc></ICMSTot><vCFe>990.00</vCFe>"
       "</total></infCFe></CFe>";
  return w;
}

// The Convênio set of prItens items in prPasta; answers the notes written.
int GravaConvenio(const fs::path& prPasta, int prItens) {
  using namespace teste::convenio115;
  auto wGrava = [&](char prTipo, const std::vector<std::string>& prLinhas) {
    std::ofstream f(prPasta / Nome2017("2403", prTipo), std::ios::binary);
    for (const auto& l : prLinhas) f << l << "\r\n";
  };
  auto wDoc = [](int p) {
    char b[8];
    snprintf(b, sizeof b, "%04d", p);
    return teste::ComDigitosCNPJ(std::string("33444555") + b);
  };
  std::vector<std::string> wCadastro, wMestres, wItens;
  for (int p = 1; p <= 100; ++p) wCadastro.push_back(Cadastro(wDoc(p), "CLIENTE " + std::to_string(p)));
  const int wNotas = (prItens + 4) / 5;
  for (int n = 1; n <= wNotas; ++n) {
    long long wTotal = 0;
    for (int i = 0; i < 5 && (n - 1) * 5 + i < prItens; ++i) {
      const long long v = 100000 + (n * 5 + i) % 7 * 1250;
      wTotal += v;
      wItens.push_back(Item(n, i % 2 ? "5303" : "5307", "BL" + std::to_string((n + i) % 20), v));
    }
    const int p = 1 + n % 100;
    wMestres.push_back(Mestre(wDoc(p), "CLIENTE " + std::to_string(p), n, wTotal));
  }
  wGrava('C', {"11.222.333/0001-81" + std::string(100, ' ')});
  wGrava('D', wCadastro);
  wGrava('M', wMestres);
  wGrava('I', wItens);
  return wNotas;
}

}  // namespace ImportacaoCFeConvenioBench_

using namespace ImportacaoCFeConvenioBench_;

int main(int argc, char** argv) {
  const int wCupons = argc > 1 ? std::atoi(argv[1]) : 2000;
  std::string wBanco = argc > 2 ? argv[2] : "";
  const int wItensConvenio = argc > 3 ? std::atoi(argv[3]) : 10000;
  if (wBanco == "-") wBanco.clear();
  const bool wTemporario = wBanco.empty();
  const std::string wPid = std::to_string(::getpid());
  const fs::path wPasta = fs::temp_directory_path() / ("escrita-bench-cfe-" + wPid);
  const fs::path wPastaConvenio = fs::temp_directory_path() / ("escrita-bench-c115-" + wPid);
  const int wRet = bench::Roda("escrita_bench_importacao_cfe_convenio", [&]() {
    if (wCupons < 10) throw Exception("Quantidade inválida: informe ao menos 10 cupons.");
    if (wItensConvenio < 10) throw Exception("Quantidade inválida: informe ao menos 10 itens do Convênio.");
    TAmbiente::SetDesassistido(true);
    if (wTemporario) {
      wBanco = (fs::temp_directory_path() / ("escrita-bench-cfe-" + wPid + ".fdb")).string();
      bench::RegistraTemporario(wBanco);
      CriaBancoComSchema(wBanco, ESCRITA_SCHEMA_DIR);
    }
    TConexaoBanco wCon;
    wCon.Conecta(wBanco);
    TConexaoBanco::DefineAtual(&wCon);
    wCon.ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    wCon.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES "
                 "(1, 'Bench', '12.345.678/0001-95', 3550308, 26)");
    wCon.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES "
                 "(2, 'Bench piso', '11.444.777/0001-61', 3550308, 26)");
    wCon.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (70, 'CONSUMIDOR', "
                 "'000.000.000-00', 3550308)");
    const auto wLinhasAntes = bench::LinhasPorTabela(wCon, 1);
    std::error_code e;
    fs::create_directories(wPasta, e);
    std::vector<TImportacaoSATCFeMGR::TArquivoCFe> wLista;
    for (int n = 1; n <= wCupons; ++n) {
      const fs::path p = wPasta / ("c" + std::to_string(n) + ".xml");
      std::ofstream(p, std::ios::binary) << Cupom(n);
      wLista.push_back({p.string(), 0, {}});
    }
    std::vector<std::string> wRetidos;
    TPackagesUtil::RegistraTela("TfrImportacaoSpedTreeView",
                                ManipuladorConfirmacaoSemTela("TUtilImportacao_Sped_Treeview", &wRetidos));
    const auto wOperacoesAntes = bench::OperacoesPorTabela(wCon);
    const auto t = std::chrono::steady_clock::now();
    {
      TComponent wDono(nullptr);
      auto* m = TImportacaoSATCFeMGR::CreateMgr(&wDono);
      m->setTipoImportacaoAutomatica(tiaTrovo);
      m->SetChamarThreeview(true);
      m->SetCodEmp(1);
      m->SetDataIni(EncodeDate(2024, 3, 1));
      m->SetDataFim(EncodeDate(2024, 3, 31));
      m->SetTer(70);
      m->SetListaArquivos(wLista);
      m->Execute();
    }
    const double s = Segundos(t);
    const auto wOperacoesDepois = bench::OperacoesPorTabela(wCon);
    TPackagesUtil::RemoveTela("TfrImportacaoSpedTreeView");
    const long long wGravadas = wCon.ValorSQL("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 1").AsInt64Def();
    if (wGravadas != wCupons)
      throw Exception("importados " + std::to_string(wGravadas) + " de " + std::to_string(wCupons) + " cupons");
    const double wTaxa = wCupons / (s > 0 ? s : 1e-9);
    std::printf("importação: %d cupons de 5 itens em %.2f s (%.0f cupons/s); memória residente (pico) %.1f MB\n", wCupons,
                s, wTaxa, ResidenteMB());
    // The floor: the coupons read again and the stored rows inserted again for company 2.
    const auto wTabelas = bench::TabelasQueCresceram(wCon, wLinhasAntes, bench::LinhasPorTabela(wCon, 1));
    std::printf("resumo das linhas gravadas (%zu tabelas): %016llx\n", wTabelas.size(),
                bench::ResumoTabelas(wCon, 1, wTabelas));
    const auto tp = std::chrono::steady_clock::now();
    size_t wDet = 0;
    for (const auto& a : wLista) {
      TXMLX_Doc d;
      d.LoadFromFile(a.FCaminho);
      wDet += d.GetListNodes("det").size();
    }
    const double sLeitura = Segundos(tp);
    if (wDet != static_cast<size_t>(wCupons) * 5) throw Exception("a leitura não achou todos os itens");
    long long wLinhasPiso = 0;
    const auto wOperacoesPiso = bench::OperacoesPorTabela(wCon);
    const double sInsercao = bench::InsercaoPiso(wCon, wTabelas, 1, 2, wLinhasPiso);
    const double sPiso = sLeitura + sInsercao;
    bench::ImprimeOperacoes("importação", wOperacoesAntes, wOperacoesDepois);
    bench::ImprimeOperacoes("piso", wOperacoesPiso, bench::OperacoesPorTabela(wCon));
    std::printf("piso: %d cupons lidos de novo e %lld linhas de %zu tabelas inseridas de novo em %.2f s (%.0f cupons/s)\n",
                wCupons, wLinhasPiso, wTabelas.size(), sPiso, wCupons / (sPiso > 0 ? sPiso : 1e-9));
    bench::ImprimeRazao("importação", wTaxa, wCupons / (sPiso > 0 ? sPiso : 1e-9));

    // The Convênio ICMS 115/03 set, into company 3; its floor into company 4.
    wCon.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF, BDCODCONFICMSSPED) VALUES "
                 "(3, 'Bench Convênio', '11.222.333/0001-81', 3550308, 26, 1)");
    wCon.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF) VALUES "
                 "(4, 'Bench Convênio piso', '44.555.666/0001-81', 3550308, 26)");
    for (int n : {5307000, 5303000})
      wCon.ExecSQL("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (" + std::to_string(n) +
                   ", '" + std::to_string(n / 1000) + "') MATCHING (BDCODNAT)");
    fs::create_directories(wPastaConvenio, e);
    const int wNotas = GravaConvenio(wPastaConvenio, wItensConvenio);
    const auto wLinhasAntesC = bench::LinhasPorTabela(wCon, 3);
    const auto wOperacoesAntesC = bench::OperacoesPorTabela(wCon);
    const double wPicoAntesC = ResidenteMB();
    // The Convênio's own peak: the kernel's peak started again from the memory in use now.
    const bool wPicoProprio = ZeraPico();
    const double wInicioC = PicoAtualMB();
    TPackagesUtil::RegistraTela("TfrImportacaoSpedTreeView",
                                ManipuladorConfirmacaoSemTela("TUtilImportacao_Sped_Treeview", &wRetidos));
    const auto tc = std::chrono::steady_clock::now();
    {
      TComponent wDono(nullptr);
      auto* m = TImportacaoICMS115DBMGR::CreateMgr(&wDono);
      m->setTipoImportacaoAutomatica(tiaTrovo);
      m->SetChamarThreeview(true);
      m->SetCodEmp(3);
      m->SetDataIni(EncodeDate(2024, 3, 1));
      m->SetDataFim(EncodeDate(2024, 3, 31));
      m->SetPasta(wPastaConvenio.string());
      m->Execute();
    }
    const double sc = Segundos(tc);
    const auto wOperacoesDepoisC = bench::OperacoesPorTabela(wCon);
    TPackagesUtil::RemoveTela("TfrImportacaoSpedTreeView");
    const long long wNotasGravadas = wCon.ValorSQL("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 3").AsInt64Def();
    if (wNotasGravadas != wNotas)
      throw Exception("importadas " + std::to_string(wNotasGravadas) + " de " + std::to_string(wNotas) + " notas do Convênio");
    const double wTaxaC = wItensConvenio / (sc > 0 ? sc : 1e-9);
    if (wPicoProprio && wInicioC > 0)
      std::printf("convênio: pico de memória da importação %.1f MB (%.1f MB em uso no início; crescimento %.1f MB)\n",
                  PicoAtualMB(), wInicioC, PicoAtualMB() - wInicioC);
    std::printf("convênio: %d itens em %d notas em %.2f s (%.0f itens/s, %.0f notas/s); memória residente (pico) %.1f MB "
                "(%.1f MB antes)\n",
                wItensConvenio, wNotas, sc, wTaxaC, wNotas / (sc > 0 ? sc : 1e-9), std::max(ResidenteMB(), wPicoAntesC),
                wPicoAntesC);
    const auto wTabelasC = bench::TabelasQueCresceram(wCon, wLinhasAntesC, bench::LinhasPorTabela(wCon, 3));
    std::printf("resumo das linhas gravadas do convênio (%zu tabelas): %016llx\n", wTabelasC.size(),
                bench::ResumoTabelas(wCon, 3, wTabelasC));
    const auto tl = std::chrono::steady_clock::now();
    size_t wLinhasLidas = 0;
    for (const auto& a : fs::directory_iterator(wPastaConvenio)) {
      std::ifstream f(a.path(), std::ios::binary);
      for (std::string l; std::getline(f, l);) wLinhasLidas += !l.empty();
    }
    const double sLeituraC = Segundos(tl);
    if (wLinhasLidas != static_cast<size_t>(wItensConvenio + wNotas + 100 + 1))
      throw Exception("a leitura não achou todas as linhas do Convênio");
    long long wLinhasPisoC = 0;
    const auto wOperacoesPisoC = bench::OperacoesPorTabela(wCon);
    const double sInsercaoC = bench::InsercaoPiso(wCon, wTabelasC, 3, 4, wLinhasPisoC);
    const double sPisoC = sLeituraC + sInsercaoC;
    bench::ImprimeOperacoes("convênio", wOperacoesAntesC, wOperacoesDepoisC);
    bench::ImprimeOperacoes("piso do convênio", wOperacoesPisoC, bench::OperacoesPorTabela(wCon));
    std::printf("piso do convênio: %zu linhas lidas de novo e %lld linhas de %zu tabelas inseridas de novo em %.2f s "
                "(%.0f itens/s)\n",
                wLinhasLidas, wLinhasPisoC, wTabelasC.size(), sPisoC, wItensConvenio / (sPisoC > 0 ? sPisoC : 1e-9));
    bench::ImprimeRazao("convênio", wTaxaC, wItensConvenio / (sPisoC > 0 ? sPisoC : 1e-9));
    TConexaoBanco::DefineAtual(nullptr);
    wCon.Desconecta();
  });
  std::error_code ec;
  fs::remove_all(wPasta, ec);
  fs::remove_all(wPastaConvenio, ec);
  if (wTemporario && !wBanco.empty()) fs::remove(wBanco, ec);
  return wRet;
}
