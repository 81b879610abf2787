// Time and memory of the CF-e SAT coupon import, end to end.
//
//   escrita_bench_importacao_cfe_convenio [cupons=2000] [banco]
//
// Writes that many coupons of 5 items (three SAT devices, 40 products, ICMS 00, 40 and 60, PIS/COFINS
// by rate, a discount on every item, a recipient CPF on every third coupon) to a temporary folder,
// imports them into a company of a new database (or of the database given) as "escrita importar
// cfe-sat" does, confirmed by the review without a screen, and prints the coupons per second and the
// peak resident memory. The floor of the same run: the coupons parsed again (the XML read) and the
// rows the import stored in the company's tables inserted again for a second company, one prepared
// INSERT per table in one transaction; the import's rate over the floor's is printed as the ratio.

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchComum.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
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

}  // namespace ImportacaoCFeConvenioBench_

using namespace ImportacaoCFeConvenioBench_;

int main(int argc, char** argv) {
  const int wCupons = argc > 1 ? std::atoi(argv[1]) : 2000;
  std::string wBanco = argc > 2 ? argv[2] : "";
  if (wBanco == "-") wBanco.clear();
  const bool wTemporario = wBanco.empty();
  const std::string wPid = std::to_string(::getpid());
  const fs::path wPasta = fs::temp_directory_path() / ("escrita-bench-cfe-" + wPid);
  const int wRet = bench::Roda("escrita_bench_importacao_cfe_convenio", [&]() {
    if (wCupons < 10) throw Exception("Quantidade inválida: informe ao menos 10 cupons.");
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
    TConexaoBanco::DefineAtual(nullptr);
    wCon.Desconecta();
  });
  std::error_code ec;
  fs::remove_all(wPasta, ec);
  if (wTemporario && !wBanco.empty()) fs::remove(wBanco, ec);
  return wRet;
}
