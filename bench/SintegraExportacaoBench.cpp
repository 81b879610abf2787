// Export of the Sintegra file over generated periods: on a fresh database a company with 100
// products receives, in March and in April 2024, incoming notes of ten product lines each (the
// given number of product lines in March, four times as many in April), stored in one statement
// each; each month is then exported as the export screen runs it. Each run prints its time, the
// product lines per second, the memory the process holds before and after it and a digest of the
// file; every file is checked to hold one register 54 per product line and the run to give no
// message. The floor of each run: one streamed SELECT of the month's product lines with their note,
// item, party and product, joined and cast as the export's queries do, each row built in the program
// as a register 54 (and a register 50 at each new note) and written to a file; the export's product lines per second over the floor's
// are printed as the ratio (the goal: within 2, that is a ratio of 0.5 or more). At the end the peak
// memory of each export alone (set back before each), the peak of the whole process, and that per
// 100,000 product lines of the larger month.
//
//   escrita_bench_exportacao_sintegra [product lines of the first month] [database file]
//
// Without a database file a new one is created (and removed) in the temporary folder.

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchComum.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "import/sintegra/uCadProDBMGR.h"
#include "import/sintegra/uDaoSQLSintegra.h"
#include "import/sintegra/uExportacaoSintegraDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/Instalador.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace SintegraExportacaoBench_ {

using bench::MemoriaMB;
using bench::PicoMB;
using bench::Segundos;

// The company of SC, its supplier of SP, the unit and 100 products.
void PreparaEmpresa(TConexaoBanco& c) {
  c.ExecSQL(
      "update or insert into TUF (BDCODUF, BDSIGLAUF, BDNOMEUF) values (42, 'SC', 'Santa Catarina') matching "
      "(BDCODUF)");
  c.ExecSQL(
      "update or insert into TUF (BDCODUF, BDSIGLAUF, BDNOMEUF) values (35, 'SP', 'São Paulo') matching (BDCODUF)");
  c.ExecSQL(
      "update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (4209102, 'Joinville', 42) "
      "matching (BDCODCID)");
  c.ExecSQL(
      "update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (3550308, 'São Paulo', 35) "
      "matching (BDCODCID)");
  c.ExecSQL(
      "insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDNOMREDUZEMP, BDCNPJEMP, BDIEEMP, BDCODCID, BDCODUF) values "
      "(1, 'Empresa', 'Empresa', '11.222.333/0001-81', '254123456', 4209102, 42)");
  c.ExecSQL(
      "insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) values (45, 'Fornecedor', "
      "'11.444.777/0001-61', '111222333444', 3550308)");
  c.ExecSQL("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'KG', 'Quilograma')");
  c.ExecSQL(
      "execute block as declare i integer = 1; begin while (i <= 100) do begin "
      "insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED, BDNCMPROD) values "
      "(1, :i, 'Produto ' || :i, 'P' || :i, 91, '22021000'); i = i + 1; end end");
}

// prLinhas product lines of the month (ten per note, one item each, each of CST 000 as the floor
// writes it: the table's key of that code), keys from prPrimeiraChave.
void PreparaMes(TConexaoBanco& c, int prMes, int prLinhas, int prPrimeiraChave) {
  const int wNotas = (prLinhas + 9) / 10;
  c.ExecSQL(
      "execute block as declare i integer = 0; declare k integer; declare p integer; declare s integer; begin "
      "select BDCODCSTICMS from OKA_BASE_TTABCSTICMS where BDCSTICMS = '000' into :s; "
      "while (i < " +
      std::to_string(wNotas) + ") do begin k = " + std::to_string(prPrimeiraChave) +
      " + i; "
      "insert into OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDCODTER, BDMODELO, BDEMITENTE, BDNUMDOCINI, BDSERIE, "
      "BDDATAENTRADAENT, BDDATAEMISSAO, BDCONDPGTO, BDCODSITNF, BDVALORNOTA, BDREFLAN) values (1, :k, 45, 55, 1, "
      ":k, '1', dateadd(mod(:i, 28) day to date '2024-" +
      std::to_string(prMes) +
      "-01'), "
      "dateadd(mod(:i, 28) day to date '2024-" +
      std::to_string(prMes) + "-01'), 0, 0, 1000, 20240" + std::to_string(prMes) +
      "); "
      "insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB, BDBASEICMS, "
      "BDALIQICMS, BDVLRICMS) values (1, :k, 1, 1102000, 1000, 1000, 18, 180); p = 1; "
      "while (p <= 10 and i * 10 + p <= " +
      std::to_string(prLinhas) +
      ") do begin "
      "insert into OKA_EMP_TMOVPROENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODPROD, BDCODCSTICMS, BDQTDITEM, "
      "BDVLRITEM, BDBCICMS, BDALIQICMS, BDVLRICMS, BDVLRFRETE) values (1, :k, 1, :p, 1 + mod(:i * 10 + :p, 100), :s, "
      "2, 100, 100, 18, 18, 1); p = p + 1; end i = i + 1; end end");
}

struct TMedida {
  double Segundos = 0, MemoriaAntes = 0, MemoriaDepois = 0;
  long Linhas = 0, R54 = 0;
  std::vector<std::string> Mensagens;  // the run's messages
  unsigned long long Hash = 1469598103934665603ULL;  // FNV-1a of the file's bytes
};

// The screen's controls of one month of company 1, owned by prTela.
struct TTela {
  std::unique_ptr<TComponent> Dono = std::make_unique<TComponent>(nullptr);
  TEdit_Codigo_Search_KVT* Empresas = nullptr;
  TDateTime Ini, Fim;
  explicit TTela(int prMes) {
    Empresas = new TEdit_Codigo_Search_KVT(Dono.get());
    Empresas->SetMultiplaSelecao(true);
    Empresas->SetSelecionados({1});
    Ini = EncodeDate(2024, static_cast<unsigned short>(prMes), 1);
    Fim = DateOf(EndOfTheMonth(Ini));
  }
};

TMedida Exporta(int prMes, const fs::path& prPasta) {
  TMedida w;
  w.MemoriaAntes = MemoriaMB();
  TRespondedorRoteiro wDialogos;
  TInstalaRespondedor wInstala(wDialogos);
  std::string wArquivo;
  {
    TTela t(prMes);
    auto* wPasta = new TEdit(t.Dono.get());
    wPasta->SetText(prPasta.string());
    auto* wIni = new TEdit_Date_Padrao_KVT(t.Dono.get());
    wIni->SetData(t.Ini);
    auto* wFim = new TEdit_Date_Padrao_KVT(t.Dono.get());
    wFim->SetData(t.Fim);
    auto* wLista = new TInconsistencias_KVT(t.Dono.get());
    TExportacaoSintegraMGR* e = TExportacaoSintegraMGR::CreateMgr(t.Dono.get());
    e->SetCodEmp(t.Empresas);
    e->SetArquivo(wPasta);
    e->SetDataIni(wIni);
    e->SetDataFim(wFim);
    e->SetInconsistencia(wLista);
    const auto t0 = std::chrono::steady_clock::now();
    e->Execute();
    w.Segundos = Segundos(t0);
    if (e->GetArquivosGravados().size() != 1) throw Exception("A exportação não gravou o arquivo.");
    wArquivo = e->GetArquivosGravados().front();
    w.Mensagens = e->GetMensagens();
  }
  w.MemoriaDepois = MemoriaMB();
  std::ifstream f(wArquivo, std::ios::binary);
  std::string l;
  while (std::getline(f, l)) {
    ++w.Linhas;
    for (const char ch : l + "\n") w.Hash = (w.Hash ^ static_cast<unsigned char>(ch)) * 1099511628211ULL;
    if (l.rfind("54", 0) == 0 && l.compare(34, 3, "991") != 0) ++w.R54;
  }
  fs::remove(wArquivo);
  return w;
}

// Digits of an amount in prCasas decimals, right-aligned with zeros in prLargura characters.
void Numero(std::string& l, const Variant& v, int prCasas, size_t prLargura) {
  long long n = 0;
  if (!v.IsNull()) {
    const int64_t r = v.AsCurrency().Raw();  // four decimals
    n = prCasas == 2 ? (r + (r >= 0 ? 50 : -50)) / 100 : prCasas == 3 ? (r + (r >= 0 ? 5 : -5)) / 10 : r / 10000;
  }
  std::string d = std::to_string(n < 0 ? -n : n);
  if (d.size() < prLargura) l.append(prLargura - d.size(), '0');
  l += d;
}
// A text left-aligned with spaces in prLargura characters (cut when longer).
void Texto(std::string& l, const std::string& t, size_t prLargura) {
  l.append(t, 0, std::min(t.size(), prLargura));
  if (t.size() < prLargura) l.append(prLargura - t.size(), ' ');
}

// The floor of a month's export: one streamed SELECT of the month's product lines with their note,
// item, party, its state and the product, joined and cast as the export's own queries do; each row
// built in the program as a register 54 (and a register 50 at each new note) of the layout's fixed
// widths and written to a file. Answers the seconds.
double Piso(TConexaoBanco& c, int prMes, const fs::path& prPasta) {
  const std::string wMes = "2024-" + std::string(prMes < 10 ? "0" : "") + std::to_string(prMes);
  const std::string wSQL =
      "SELECT H.BDCHAVE, T.BDCGCTER, T.BDIETER, U.BDSIGLAUF, H.BDDATAENTRADAENT, H.BDMODELO, H.BDSERIE, H.BDNUMDOCINI, "
      "I.BDCODNAT, I.BDVLRCONTAB, I.BDBASEICMS, I.BDVLRICMS, I.BDALIQICMS, P.BDORDEMPRO, C.BDCODSAIDA, P.BDQTDITEM, "
      "P.BDVLRITEM, P.BDBCICMS, P.BDALIQICMS FROM OKA_EMP_TMOVENT H "
      "JOIN OKA_EMP_TMOVENTITENS I ON I.BDCODEMP = H.BDCODEMP AND I.BDCHAVE = H.BDCHAVE "
      "JOIN OKA_EMP_TMOVPROENT P ON P.BDCODEMP = I.BDCODEMP AND P.BDCHAVE = I.BDCHAVE AND P.BDORDEM = I.BDORDEM "
      "JOIN TCADPRO_VINC C ON C.BDCODEMP = P.BDCODEMP AND C.BDCODPROD = CAST(P.BDCODPROD AS VARCHAR(60)) "
      "JOIN TTERCEIRO T ON T.BDCODTER = H.BDCODTER LEFT JOIN TCIDADE D ON D.BDCODCID = T.BDCODCID "
      "LEFT JOIN TUF U ON U.BDCODUF = D.BDCODUF "
      "WHERE H.BDCODEMP = 1 AND H.BDDATAENTRADAENT BETWEEN DATE '" + wMes + "-01' AND DATEADD(-1 DAY TO DATEADD(1 MONTH TO DATE '" +
      wMes + "-01')) ORDER BY H.BDDATAENTRADAENT, H.BDCHAVE, P.BDORDEM, P.BDORDEMPRO";
  const fs::path wArquivo = prPasta / "piso.txt";
  long wLinhas = 0;
  const auto t0 = std::chrono::steady_clock::now();
  {
    std::ofstream o(wArquivo, std::ios::binary);
    std::string l, wCnpj;
    int wChave = -1;
    c.StartTransaction();
    auto* wAtt = c.Attachment();
    auto* wTra = c.TransacaoAberta();
    fb::ExecutaConsulta(
        wAtt, wTra, wSQL, [](const std::vector<fb::TColuna>&) {},
        [&](const std::vector<fb::TColuna>& k, const unsigned char* b) {
          auto V = [&](size_t i) { return fb::LeValor(k[i], b, wAtt, wTra); };
          std::string wDigitos;
          for (const char ch : V(1).AsString())
            if (ch >= '0' && ch <= '9') wDigitos += ch;
          const std::string wCfop = std::to_string(V(8).AsInteger() / 1000);
          if (V(0).AsInteger() != wChave) {
            wChave = V(0).AsInteger();
            wCnpj = wDigitos;
            l = "50";
            Texto(l, wCnpj, 14);
            Texto(l, V(2).AsString(), 14);
            Texto(l, FormatDateTime("yyyymmdd", V(4).AsDateTime()), 8);
            Texto(l, V(3).AsString(), 2);
            Numero(l, V(5), 0, 2);
            Texto(l, V(6).AsString(), 3);
            Numero(l, V(7), 0, 6);
            Texto(l, wCfop, 4);
            l += 'T';
            Numero(l, V(9), 2, 13);
            Numero(l, V(10), 2, 13);
            Numero(l, V(11), 2, 13);
            Numero(l, Variant(), 2, 13);
            Numero(l, Variant(), 2, 13);
            Numero(l, V(12), 2, 4);
            l += "N\r\n";
            o << l;
          }
          l = "54";
          Texto(l, wCnpj, 14);
          Numero(l, V(5), 0, 2);
          Texto(l, V(6).AsString(), 3);
          Numero(l, V(7), 0, 6);
          Texto(l, wCfop, 4);
          Texto(l, "000", 3);
          Numero(l, V(13), 0, 3);
          Texto(l, V(14).AsString(), 14);
          Numero(l, V(15), 3, 11);
          Numero(l, V(16), 2, 12);
          Numero(l, Variant(), 2, 12);
          Numero(l, V(17), 2, 12);
          Numero(l, Variant(), 2, 12);
          Numero(l, Variant(), 2, 12);
          Numero(l, V(18), 2, 4);
          l += "\r\n";
          o << l;
          ++wLinhas;
        });
    c.Commit();
  }
  const double s = Segundos(t0);
  fs::remove(wArquivo);
  if (wLinhas == 0) throw Exception("O piso não leu nada.");
  return s;
}

void Imprime(const char* prTitulo, const TMedida& w, int prLinhasProduto, double prSegundosPiso) {
  std::printf(
      "%s: %d linhas de produto, %ld linhas no arquivo em %.2f s, %.0f linhas de produto/s, memória %.1f -> "
      "%.1f MB, resumo do arquivo %016llx\n",
      prTitulo, prLinhasProduto, w.Linhas, w.Segundos, prLinhasProduto / w.Segundos, w.MemoriaAntes, w.MemoriaDepois,
      w.Hash);
  std::printf(
      "  piso (um SELECT das linhas de produto com nota, item, participante e produto, cada uma montada como "
      "registro 54, e um 50 a cada nota, e gravada): %.2f s, %.0f linhas de produto/s; "
      "exportação / piso: %.2f vezes o tempo\n",
      prSegundosPiso, prLinhasProduto / (prSegundosPiso > 0 ? prSegundosPiso : 1e-9),
      prSegundosPiso > 0 ? w.Segundos / prSegundosPiso : 0.0);
  bench::ImprimeRazao("exportação", prLinhasProduto / (w.Segundos > 0 ? w.Segundos : 1e-9),
                      prLinhasProduto / (prSegundosPiso > 0 ? prSegundosPiso : 1e-9));
  // The generated notes are sound: a message means the data or the export went wrong.
  if (!w.Mensagens.empty())
    throw Exception("A exportação deu " + std::to_string(w.Mensagens.size()) + " mensagens, a primeira: " +
                    w.Mensagens.front());
  if (w.R54 != prLinhasProduto)
    throw Exception("O arquivo tem " + std::to_string(w.R54) + " registros 54 de produto para " +
                    std::to_string(prLinhasProduto) + " linhas de produto.");
}

}  // namespace SintegraExportacaoBench_

int main(int argc, char** argv) {
  using namespace SintegraExportacaoBench_;
  const int wLinhas = argc > 1 ? std::atoi(argv[1]) : 100000;
  return bench::RodaComBanco(
      "escrita_bench_exportacao_sintegra", "escrita-bench-sintegra", argc > 2 ? argv[2] : "",
      wLinhas <= 0 ? "Número de linhas de produto inválido: informe um número positivo." : nullptr,
      [&](TConexaoBanco& wCon, const fs::path& wPasta) {
    const auto t0 = std::chrono::steady_clock::now();
    PreparaEmpresa(wCon);
    PreparaMes(wCon, 3, wLinhas, 1);
    PreparaMes(wCon, 4, 4 * wLinhas, 1000000);
    std::printf("períodos gerados em %.2f s\n", Segundos(t0));
    const double wBase = MemoriaMB();
    // The peak of each export alone (the generation of the months and the floors left out), where the
    // kernel lets the high-water mark be set back.
    // The program's own heap at its peak during each export, apart from the engine's memory.
    const bool wZerou = bench::ZeraPico();
    // What the process holds as each export starts (the engine's page cache already filled by the
    // generation of the months, larger with larger months): the export's own share of its peak is
    // what the peak adds to it.
    const double wAntesMarco = MemoriaMB();
    auto wHeap = std::make_unique<bench::TPicoHeap>();
    const TMedida wMarco = Exporta(3, wPasta);
    const double wHeapMarco = wHeap->Para();
    const double wPicoMarco = bench::PicoDesdeZeroMB();
    Imprime("março", wMarco, wLinhas, Piso(wCon, 3, wPasta));
    const bool wZerouAbril = bench::ZeraPico();
    const double wAntesAbril = MemoriaMB();
    wHeap = std::make_unique<bench::TPicoHeap>();
    const TMedida wAbril = Exporta(4, wPasta);
    const double wHeapAbril = wHeap->Para();
    const double wPicoAbril = bench::PicoDesdeZeroMB();
    Imprime("abril (quatro vezes maior)", wAbril, 4 * wLinhas, Piso(wCon, 4, wPasta));
    if (wZerou && wZerouAbril) {
      std::printf("pico de memória da exportação: março %.1f MB, abril %.1f MB (%+.1f MB)\n", wPicoMarco, wPicoAbril,
                  wPicoAbril - wPicoMarco);
      std::printf("memória residente no início da exportação: março %.1f MB, abril %.1f MB; o que a exportação somou "
                  "até o seu pico: março %+.1f MB, abril %+.1f MB\n",
                  wAntesMarco, wAntesAbril, wPicoMarco - wAntesMarco, wPicoAbril - wAntesAbril);
    }
    const bench::TMemoriaMotor wMotor = bench::MemoriaMotor(wCon);
    std::printf("motor do banco: %.1f MB alocados ao fim, no máximo %.1f MB desde que o banco abriu, cache de páginas "
                "de até %.1f MB\n",
                wMotor.AlocadaMB, wMotor.PicoMB, wMotor.CacheMB);
    std::printf("heap do programa no pico da exportação: março %.1f MB, abril %.1f MB (%+.1f MB)\n", wHeapMarco,
                wHeapAbril, wHeapAbril - wHeapMarco);
    const double wPico = PicoMB();
    // What the runs added to the process's memory at their peak, per 100,000 product lines of the
    // larger month (the process held wBase before them).
    std::printf(
        "pico de memória: %.1f MB (%.1f MB antes das exportações), %.1f MB por 100.000 linhas de produto do "
        "mês maior\n",
        wPico, wBase, (wPico - wBase) * 100000.0 / (4.0 * wLinhas));
      });
}
