// The digital files for the federal validator, Per/Dcomp layout, over one month of a generated
// company: n goods lines (incoming and outgoing notes of ten lines each) and m service items
// (issued and taken services of two items each). The export runs as the command runs it; the floor
// is the fetch alone of the same procedure rows (every query the export opens for the month and
// the period, read whole, in the same run). The run prints the lines per second, the ratio of the
// export's rate over the floor's (the goal: at least 0.5), the peak of the process's heap and the
// resident memory it grew by.
//
//   escrita_bench_sva [goods lines] [service items] [database file]
//
// Without a database file a new one is created (and removed) in the temporary folder.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchComum.h"
#include "core/uYKTypes.h"
#include "export/federal/uExportacaoSVADBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/GeradorExportacao_KVT.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace SvaBench_ {

using bench::Segundos;

void Prepara(TConexaoBanco& c, int prLinhas, int prServicos) {
  TEscopoTransacao t(c);
  c.ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODUF, BDCODCID) values "
            "(100, 'Empresa', '11222333000181', 24, 4205407)");
  c.ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (900001, 'Fornecedor', '98.765.432/0001-98')");
  TTextoSQL p(
      "execute block as declare i integer = 1; begin while (i <= 50) do begin "
      "insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDNCMPROD, BDDESCPROD) values (100, :i, '84713012', "
      "'Produto ' || :i); i = i + 1; end end");
  c.ExecSQL(p.Texto());
  // Notes of ten lines: odd ones incoming, even ones outgoing.
  TTextoSQL g(
      "execute block as declare n integer = 1; declare k integer; declare t integer; begin "
      "while (n * 10 <= ");
  g << prLinhas
    << TTextoSQL(") do begin "
                 "if (mod(n, 2) = 1) then begin "
                 "insert into OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDCODTER, BDSERIE, BDNUMDOCINI, BDDATAEMISSAO, "
                 "BDDATAENTRADAENT, BDREFLAN, BDVALORNOTA, BDMODELO, BDCODSITNF, BDCIFFOB, BDCONDPGTO) values (100, :n, "
                 "900001, '1', :n, '2024-03-10', '2024-03-10', 202403, 11000, 55, 0, 0, 1); "
                 "insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB, BDBASEICMS, "
                 "BDVLRICMS, BDVLRPIS, BDVLRCOFINS) values (100, :n, 1, 1102000, 11000, 10000, 1800, 165, 760); "
                 "k = 1; while (k <= 10) do begin "
                 "insert into OKA_EMP_TMOVPROENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODPROD, BDQTDITEM, "
                 "BDVLRITEM, BDBCICMS, BDALIQICMS, BDVLRICMS, BDCODCSTICMS, BDCODCSTPIS, BDBCPIS, BDALIQPIS, BDVLRPIS, "
                 "BDCODCSTCOF, BDBCCOFINS, BDALIQCOFINS, BDVLRCOFINS) values (100, :n, 1, :k, mod(:n + :k, 50) + 1, 2, 1000, "
                 "1000, 18, 180, 0, 50, 1000, 1.65, 16.5, 50, 1000, 7.6, 76); k = k + 1; end end "
                 "else begin "
                 "insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDCODTER, BDSERIE, BDNUMDOCINI, BDDATAEMISSAO, "
                 "BDDATASAIDA, BDREFLAN, BDVALORNOTA, BDMODELO, BDCODSITNF, BDCIFFOB, BDCONDPGTO) values (100, :n, 900001, "
                 "'1', :n, '2024-03-12', '2024-03-12', 202403, 11000, 55, 0, 0, 0); "
                 "insert into OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB, BDBASEICMS, "
                 "BDVLRICMS, BDVLRPIS, BDVLRCOFINS) values (100, :n, 1, 5102000, 11000, 10000, 1800, 165, 760); "
                 "k = 1; while (k <= 10) do begin "
                 "insert into OKA_EMP_TMOVPROSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODPROD, BDQTDITEM, "
                 "BDVLRITEM, BDBCICMS, BDALIQICMS, BDVLRICMS, BDCODCSTICMS, BDCODCSTPIS, BDBCPIS, BDALIQPIS, BDVLRPIS, "
                 "BDCODCSTCOF, BDBCCOFINS, BDALIQCOFINS, BDVLRCOFINS) values (100, :n, 1, :k, mod(:n + :k, 50) + 1, 2, 1000, "
                 "1000, 18, 180, 0, 1, 1000, 1.65, 16.5, 1, 1000, 7.6, 76); k = k + 1; end end "
                 "n = n + 1; end "
                 // Services of two items: odd ones issued, even ones taken.
                 "n = 1; while (n * 2 <= ")
    << prServicos
    << TTextoSQL(") do begin "
                 "insert into OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDCODTER, BDSERIE, BDNUMDOCINI, BDDATAEMISSAO, BDREFLAN, "
                 "BDVALORNOTA, BDTIPLAN, BDCODSITNF) values (100, :n, 900001, 'A', :n, '2024-03-15', 202403, 2000, "
                 "mod(:n + 1, 2), 0); "
                 "t = 1; while (t <= 2) do begin "
                 "insert into OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDVLRCONTAB, BDBCISSSER, BDALIQREDISSSER, "
                 "BDVLRISSSER, BDVLRPIS, BDVLRCOFINS) values (100, :n, :t, 1000, 1000, 5, 50, 16.5, 76); t = t + 1; end "
                 "n = n + 1; end end");
  c.ExecSQL(g.Texto());
  t.Commit();
}

struct TRodada {
  double Segundos = 0;
  int Linhas = 0;
  size_t Arquivos = 0;
};

TRodada Exporta(const fs::path& prPasta) {
  TComponent wTela(nullptr);
  auto* wEmp = new TEdit_Codigo_Search_KVT(&wTela);
  wEmp->SetMultiplaSelecao(true);
  wEmp->SetSelecionados({100});
  auto* wIni = new TEdit_Date_Padrao_KVT(&wTela);
  wIni->SetData(EncodeDate(2024, 3, 1));
  auto* wFim = new TEdit_Date_Padrao_KVT(&wTela);
  wFim->SetData(EncodeDate(2024, 3, 31));
  auto* wEdPasta = new TEdit(&wTela);
  wEdPasta->SetText(prPasta.string());
  TGeradorExportacao_KVT wGerador;
  auto* x = TExportacaoSVADBMGR::CreateMgr(&wTela);
  x->SetCodEmp(wEmp);
  x->SetDataIni(wIni);
  x->SetDataFim(wFim);
  x->SetArquivo(wEdPasta);
  x->SetGeradorExportacao(&wGerador);
  x->SetTipoExp(tEPerDcomp);
  const auto t0 = std::chrono::steady_clock::now();
  x->Execute();
  TRodada w;
  w.Segundos = Segundos(t0);
  if (!x->GetFalha().empty()) throw Exception(x->GetFalha());
  w.Linhas = x->GetTotalLinhas();
  w.Arquivos = x->GetArquivosGravados().size();
  return w;
}

// Every query the export opens for the month and the period, read whole.
double Piso(TConexaoBanco& c) {
  const auto t0 = std::chrono::steady_clock::now();
  long long n = 0;
  const auto Le = [&](const std::string& s) { c.PercorreSQL(s, [&](const std::vector<Variant>&) { ++n; }); };
  const std::string e = "'t.bdcodemp in (100)'";
  for (const char* f : {"'TRUE', 'TRUE'", "'FALSE', 'TRUE'", "'TRUE', 'FALSE'"}) {
    Le("select * from OKA_SP_SVA_431(" + e + ", 202403, 202403, " + f + ")");
    Le("select * from OKA_SP_SVA_432(" + e + ", 202403, 202403, " + f + ", null, null, null, null, null)");
  }
  Le("select * from OKA_SP_SVA_433(" + e + ", 202403, 202403)");
  Le("select * from OKA_SP_SVA_434(" + e + ", 202403, 202403, null, null, null, null, null)");
  Le("select * from OKA_SP_SVA_SERVICOS_MOV(" + e + ", null, 202403, 202403)");
  Le("select * from OKA_SP_SVA_SERVICOS_ITENS(" + e + ", null, 202403, 202403, null)");
  Le("select bdcodemp, bdreflan, bddataredz, bdncmprod, bdtiporeg, bdcodprod, bdaliqicms, bdaliqpis, bdaliqcofins, "
     "sum(bdvlrtotpro), sum(bdqtditem), sum(bdcampo8), sum(bdvlrpis), sum(bdvlrcofins) from OKA_SP_SVA_4310_TREDZ(" +
     e + ", 202403, 202403) group by 1, 2, 3, 4, 5, 6, 7, 8, 9 order by 1, 3, 6");
  Le("select * from OKA_SP_SVA_491(" + e + ", null, 202403, 202403)");
  Le("select * from OKA_SP_SVA_494(" + e + ", 202403, 202403)");
  Le("select * from OKA_SP_SVA_495(" + e + ", 202403, 202403, '')");
  return Segundos(t0);
}

}  // namespace SvaBench_

int main(int argc, char** argv) {
  using namespace SvaBench_;
  const int wLinhas = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int wServicos = argc > 2 ? std::atoi(argv[2]) : 20000;
  return bench::RodaComBanco(
      "escrita_bench_sva", "escrita-bench-sva", argc > 3 ? argv[3] : "",
      wLinhas < 10 || wServicos < 2 ? "Informe as linhas de mercadorias (10 ou mais) e os itens de serviço (2 ou mais)."
                                    : nullptr,
      [&](TConexaoBanco& wCon, const fs::path& wPasta) {
        TRespondedorRoteiro wDialogos;
        TInstalaRespondedor wInstala(wDialogos);
        Prepara(wCon, wLinhas, wServicos);
        const double wPiso = Piso(wCon);
        const double wAntes = bench::MemoriaMB();
        bench::ZeraPico();
        TRodada r;
        {
          bench::TPicoHeap wHeap;
          r = Exporta(wPasta);
          std::printf("pico do heap: %.1f MB\n", wHeap.Para());
        }
        std::printf("%d linhas de mercadorias e %d itens de serviço: %d linhas em %zu arquivos, %.2f s (%.0f linhas/s)\n",
                    wLinhas, wServicos, r.Linhas, r.Arquivos, r.Segundos, r.Linhas / std::max(r.Segundos, 1e-9));
        std::printf("piso (as mesmas consultas lidas): %.3f s (%.0f linhas/s)\n", wPiso,
                    r.Linhas / std::max(wPiso, 1e-9));
        std::printf("razão exportação / piso: %.2f (meta: taxa de pelo menos metade da do piso, razão até 2)\n",
                    r.Segundos / std::max(wPiso, 1e-9));
        std::printf("memória residente: %.1f MB antes, pico %.1f MB\n", wAntes, bench::PicoDesdeZeroMB());
      });
}
