// Export of the EFD ICMS/IPI file over generated periods: on a fresh database a company with 100
// products receives, in March and in April 2024, incoming notes of ten product lines each (the
// given number of product lines in March, four times as many in April), stored in one statement
// each; each month is then exported as the export screen runs it. Each run prints its time, the
// file's lines per second and the memory the process holds before and after it, and at the end the
// peak, and a digest of the file (two builds that write the same bytes print the same digest); every
// file is checked to hold one C170 per product line and no run row is left behind. The floors of each
// run (bench::PisoLinhasEfd): A, one streamed SELECT of the month's product lines with their note,
// item, product and unit (the month's notes by their date index, then their lines by key), joined and
// cast as the export's procedure does, each line built as a C170
// and written to a file; C, the same plus the narrow row the export keeps of each line of the file
// (each C170, and each note's C100 and C190). The floor's
// seconds over the export's for the same month are printed as the ratios, by the clock and by the processor
// seconds of each (the database runs in the process: on a shared machine the second tells the work
// apart from the waits). The narrow rows the export and floor C remove are collected by a reading
// after each, out of both times (printed apart), so that no run pays for another's.
//
//   escrita_bench_exportacao_efd [product lines of the first month] [database file]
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
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/sped_fiscal/uExportacaoSpedDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/FbInterno.h"
#include "platform/kvt/dao/Instalador.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace ExportacaoEfdIcmsIpiBench_ {

using bench::MemoriaMB;
using bench::PicoMB;
using bench::Segundos;

// The company, its participant, units, products and export parameters.
void PreparaEmpresa(TConexaoBanco& c) {
  c.ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDPERFILSPED) values (1, 'Empresa', "
            "'11.222.333/0001-81', 0)");
  c.ExecSQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO) values (1, 202401, 3)");
  c.ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (45, 'Fornecedor', '11.444.777/0001-61')");
  c.ExecSQL("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'KG', 'Quilograma')");
  c.ExecSQL("execute block as declare i integer = 1; begin while (i <= 100) do begin "
            "insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) values "
            "(1, :i, 'Produto ' || :i, 'P' || :i, 91); i = i + 1; end end");
  TComponent wDono(nullptr);
  auto* m = TOKA_INT_TSPEDICMSMGR::CreateMgr(&wDono, true);
  m->CommandText("select * from OKA_INT_TSPEDICMS where 1 = 0");
  m->Append();
  m->SetCODEMP(1);
  m->SetCODIGO(m->GetChaveServidor(1, 0));
  m->SetREFERENCIA(202401);
  m->SetTIPOEXPCODPART(0);
  m->Post();
}

// prLinhas product lines of the month (ten per note, one item each), keys from prPrimeiraChave.
void PreparaMes(TConexaoBanco& c, int prMes, int prLinhas, int prPrimeiraChave) {
  const int wNotas = (prLinhas + 9) / 10;
  c.ExecSQL("execute block as declare i integer = 0; declare k integer; declare p integer; begin "
            "while (i < " + std::to_string(wNotas) + ") do begin k = " + std::to_string(prPrimeiraChave) + " + i; "
            "insert into OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDCODTER, BDMODELO, BDEMITENTE, BDNUMDOCINI, "
            "BDDATAENTRADAENT, BDDATAEMISSAO, BDCONDPGTO, BDCODSITNF, BDVALORNOTA) values (1, :k, 45, 1, 1, :k, "
            "dateadd(mod(:i, 28) day to date '2024-" + std::to_string(prMes) + "-01'), "
            "dateadd(mod(:i, 28) day to date '2024-" + std::to_string(prMes) + "-01'), 0, 0, 1000); "
            "insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) values "
            "(1, :k, 1, 1102000, 1000); p = 1; "
            "while (p <= 10 and i * 10 + p <= " + std::to_string(prLinhas) + ") do begin "
            "insert into OKA_EMP_TMOVPROENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODPROD, BDQTDITEM, BDVLRITEM, "
            "BDBCICMS, BDALIQICMS, BDVLRICMS) values (1, :k, 1, :p, 1 + mod(:i * 10 + :p, 100), 2, 100, 100, 18, 18); "
            "p = p + 1; end i = i + 1; end end");
}

struct TMedida {
  double Segundos = 0, Cpu = 0, MemoriaAntes = 0, MemoriaDepois = 0;
  long Linhas = 0, C170 = 0;
  unsigned long long Hash = 1469598103934665603ULL;  // FNV-1a of the file's bytes
  double Coleta = 0;  // the reading after the run that collects its removed rows
};

TMedida Exporta(TConexaoBanco& c, int prMes, const fs::path& prPasta) {
  TMedida w;
  w.MemoriaAntes = MemoriaMB();
  TRespondedorRoteiro wDialogos;
  TInstalaRespondedor wInstala(wDialogos);
  std::string wArquivo;
  {
    auto wTela = std::make_unique<TComponent>(nullptr);
    auto* wEmp = new TEdit_Codigo_Search_KVT(wTela.get());
    wEmp->SetMultiplaSelecao(true);
    wEmp->SetSelecionados({1});
    auto* wPasta = new TEdit(wTela.get());
    wPasta->SetText(prPasta.string());
    auto* wIni = new TEdit_Date_Padrao_KVT(wTela.get());
    wIni->SetData(EncodeDate(2024, static_cast<unsigned short>(prMes), 1));
    auto* wFim = new TEdit_Date_Padrao_KVT(wTela.get());
    wFim->SetData(DateOf(EndOfTheMonth(EncodeDate(2024, static_cast<unsigned short>(prMes), 1))));
    auto* wValidar = new TCheckBox_Padrao_KVT(wTela.get());
    wValidar->SetChecked(false);
    auto* wLista = new TInconsistencias_KVT(wTela.get());
    TExportacaoSpedDBMGR* e = TExportacaoSpedDBMGR::CreateMgr(wTela.get());
    e->SetCodEmp(wEmp);
    e->SetArquivo(wPasta);
    e->SetDataIni(wIni);
    e->SetDataFim(wFim);
    e->SetValidarExportacao(wValidar);
    e->SetInconsistencia(wLista);
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = bench::CpuProcessoSegundos();
    e->Execute();
    w.Segundos = Segundos(t0);
    w.Cpu = bench::CpuProcessoSegundos() - c0;
    if (e->GetArquivosGravados().size() != 1) throw Exception("A exportação não gravou o arquivo.");
    wArquivo = e->GetArquivosGravados().front();
  }
  w.MemoriaDepois = MemoriaMB();
  std::ifstream f(wArquivo, std::ios::binary);
  std::string l;
  while (std::getline(f, l)) {
    ++w.Linhas;
    for (const char ch : l + "\n") w.Hash = (w.Hash ^ static_cast<unsigned char>(ch)) * 1099511628211ULL;
    if (l.rfind("|C170|", 0) == 0) ++w.C170;
  }
  fs::remove(wArquivo);
  // (this reading also collects the run's removed rows, if any are left: out of the export's time)
  const auto t0 = std::chrono::steady_clock::now();
  if (c.ValorSQL("select count(*) from TEXPORTACAO_SPED").AsInt64() != 0)
    throw Exception("Linhas da execução ficaram na tabela de exportação.");
  w.Coleta = Segundos(t0);
  return w;
}

// The floors of a month's export (bench::PisoLinhasEfd): the month's product lines read with the
// export's joins, the product registry by its text code as the procedure casts it. The least work of
// that result: the month's notes by the index of their date, then each note's items and lines and
// its products by their keys (the plan is given: without statistics of the new notes the optimizer
// would start from every product line of the company, both months, and filter the date on the note),
// the unit by its key as the procedure's outer join reads it, and one sort.
bench::TPisoEfd Piso(TConexaoBanco& c, int prMes, const fs::path& prPasta) {
  const std::string wMes = "2024-" + std::string(prMes < 10 ? "0" : "") + std::to_string(prMes);
  const std::string wSQL =
      "SELECT H.BDNUMDOCINI, P.BDORDEMPRO, C.BDCODSAIDA, C.BDDESCPROD, P.BDQTDITEM, "
      "(SELECT U.BDAPEUNIMED FROM TUNIDADEMEDIDA U WHERE U.BDCODUNIMED = C.BDCODUNIMED), P.BDVLRITEM, "
      "I.BDCODNAT, P.BDBCICMS, P.BDALIQICMS, P.BDVLRICMS, H.BDCHAVE, P.BDCODPROD, I.BDCODNAT FROM OKA_EMP_TMOVENT H "
      "JOIN OKA_EMP_TMOVENTITENS I ON I.BDCODEMP = H.BDCODEMP AND I.BDCHAVE = H.BDCHAVE "
      "JOIN OKA_EMP_TMOVPROENT P ON P.BDCODEMP = I.BDCODEMP AND P.BDCHAVE = I.BDCHAVE AND P.BDORDEM = I.BDORDEM "
      "JOIN TCADPRO_VINC C ON C.BDCODEMP = P.BDCODEMP AND C.BDCODPROD = CAST(P.BDCODPROD AS VARCHAR(60)) "
      "WHERE H.BDCODEMP = 1 AND H.BDDATAENTRADAENT BETWEEN DATE '" + wMes + "-01' AND DATEADD(-1 DAY TO DATEADD(1 MONTH TO DATE '" +
      wMes + "-01')) PLAN SORT (JOIN (H INDEX (IX_OKA_EMP_TMOVENT_DATAENT), I INDEX (PK_OKA_EMP_TMOVENTITENS), "
      "P INDEX (PK_OKA_EMP_TMOVPROENT), C INDEX (PK_TCADPRO_VINC))) "
      "ORDER BY H.BDDATAENTRADAENT, H.BDCHAVE, P.BDORDEM, P.BDORDEMPRO";
  // Each generated note has one C100 and, its lines being of one CST, CFOP and rate, one C190: the
  // export keeps a narrow row of each, as of each C170, and floor C writes them too.
  bench::TPisoEfd w = bench::PisoLinhasEfd(c, wSQL, prPasta / "piso.txt", [](size_t k) { return k == 4 || k >= 6; },
                                           {"C100", "C190"});
  // The narrow rows floor C removed are collected here by a reading, out of the floor's time, and not
  // by the next export's start (which reads the table for the rows of killed runs).
  const auto t0 = std::chrono::steady_clock::now();
  c.ValorSQL("select count(*) from TEXPORTACAO_SPED");
  std::printf("  coleta das linhas estreitas removidas pelo piso C (fora do tempo do piso): %.2f s\n", Segundos(t0));
  return w;
}

void Imprime(const char* prTitulo, const TMedida& w, int prLinhasProduto) {
  std::printf("%s: %d linhas de produto, %ld linhas no arquivo em %.2f s (%.2f s de processador), %.0f linhas/s, "
              "memória %.1f -> %.1f MB, resumo do arquivo %016llx\n",
              prTitulo, prLinhasProduto, w.Linhas, w.Segundos, w.Cpu, w.Linhas / w.Segundos, w.MemoriaAntes,
              w.MemoriaDepois, w.Hash);
  std::printf("  coleta das linhas da execução removidas (fora do tempo da exportação): %.2f s\n", w.Coleta);
  if (w.C170 != prLinhasProduto)
    throw Exception("O arquivo tem " + std::to_string(w.C170) + " C170 para " + std::to_string(prLinhasProduto) +
                    " linhas de produto.");
}

}  // namespace ExportacaoEfdIcmsIpiBench_

int main(int argc, char** argv) {
  using namespace ExportacaoEfdIcmsIpiBench_;
  const int wLinhas = argc > 1 ? std::atoi(argv[1]) : 100000;
  return bench::RodaComBanco(
      "escrita_bench_exportacao_efd", "escrita-bench-efd", argc > 2 ? argv[2] : "",
      wLinhas <= 0 ? "Número de linhas de produto inválido: informe um número positivo." : nullptr,
      [&](TConexaoBanco& wCon, const fs::path& wPasta) {
    const auto t0 = std::chrono::steady_clock::now();
    PreparaEmpresa(wCon);
    PreparaMes(wCon, 3, wLinhas, 1);
    PreparaMes(wCon, 4, 4 * wLinhas, 1000000);
    std::printf("períodos gerados em %.2f s\n", Segundos(t0));
    const TMedida wMarco = Exporta(wCon, 3, wPasta);
    Imprime("março", wMarco, wLinhas);
    bench::ImprimePisosEfd(wMarco.Segundos, wMarco.Cpu, Piso(wCon, 3, wPasta));
    const TMedida wAbril = Exporta(wCon, 4, wPasta);
    Imprime("abril (quatro vezes maior)", wAbril, 4 * wLinhas);
    bench::ImprimePisosEfd(wAbril.Segundos, wAbril.Cpu, Piso(wCon, 4, wPasta));
    std::printf("pico de memória: %.1f MB\n", PicoMB());
      });
}
