// Export of the NF Paulista over a generated month: on a fresh database a São Paulo company with 100
// products issues in March 2024 the given number of sales of model 1 (two items each, one product
// line per item, to one customer), stored in one statement; the month is then exported as the export
// screen runs it (model 1, every note). The run prints its time, the sales per second, the memory the
// process holds before and after it, the peak of the run and a digest of the file; the file is checked
// to hold one register 20 per sale and one 30 per product line. The floor, measured in the same run:
// the export's own two selections of the month's exits (the notes grouped from their items with their
// participant, and the product lines with their items and products), streamed, every column of every
// row read and written to a file as "|"-joined text; the ratio is the export's time over the floor's
// (the goal: 3 or less).
//
//   escrita_bench_nf_paulista [sales of the month] [database file]
//
// Without a database file a new one is created (and removed) in the temporary folder.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchComum.h"
#include "export/sp/uExportacaoNFpaulistaDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace NFPaulistaBench_ {

using bench::MemoriaMB;
using bench::Segundos;

void Prepara(TConexaoBanco& c, int prVendas) {
  c.ExecSQL("update or insert into TUF (BDCODUF, BDSIGLAUF, BDNOMEUF) values (35, 'SP', 'São Paulo') matching (BDCODUF)");
  c.ExecSQL(
      "update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (3550308, 'São Paulo', 35) matching "
      "(BDCODCID)");
  c.ExecSQL(
      "insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDNOMREDUZEMP, BDCNPJEMP, BDIEEMP, BDCODCID, BDCODUF) values "
      "(1, 'Empresa', 'Empresa', '11.222.333/0001-81', '110042490114', 3550308, 35)");
  c.ExecSQL(
      "insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) values (45, 'Cliente', "
      "'11.444.777/0001-61', '111222333444', 3550308)");
  c.ExecSQL("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'UN', 'Unidade')");
  c.ExecSQL(
      "execute block as declare i integer = 1; begin while (i <= 100) do begin "
      "insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED, BDNCMPROD) values "
      "(1, :i, 'Produto ' || :i, 'P' || :i, 91, '22021000'); i = i + 1; end end");
  c.ExecSQL(
      "execute block as declare i integer = 0; declare k integer; declare o integer; begin "
      "while (i < " + std::to_string(prVendas) + ") do begin k = 1 + i; "
      "insert into OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDCODTER, BDMODELO, BDNUMDOCINI, BDNUMDOCFIM, BDSERIE, "
      "BDDATASAIDA, BDDATAEMISSAO, BDCONDPGTO, BDCODSITNF, BDREFLAN) values (1, :k, 45, 1, :k, :k, '1', "
      "dateadd(mod(:i, 28) day to date '2024-03-01'), dateadd(mod(:i, 28) day to date '2024-03-01'), 0, 0, 202403); "
      "o = 1; while (o <= 2) do begin "
      "insert into OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB, BDBASEICMS, BDALIQICMS, "
      "BDVLRICMS, BDOBSERVACAO) values (1, :k, :o, 5102000, 600 * :o, 600 * :o, 18, 108 * :o, 'Venda'); "
      "insert into OKA_EMP_TMOVPROSAI (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODPROD, BDQTDITEM, BDVLRITEM, "
      "BDBCICMS, BDALIQICMS, BDVLRICMS) values (1, :k, :o, 1, 1 + mod(:i * 2 + :o, 100), 3, 600 * :o, 600 * :o, 18, "
      "108 * :o); o = o + 1; end i = i + 1; end end");
}

struct TMedida {
  double Segundos = 0, MemoriaAntes = 0, MemoriaDepois = 0, Pico = 0;
  long Linhas = 0, R20 = 0, R30 = 0;
  unsigned long long Hash = 1469598103934665603ULL;  // FNV-1a of the file's bytes
};

TMedida Exporta(const fs::path& prPasta) {
  TMedida w;
  w.MemoriaAntes = MemoriaMB();
  const bool wZerou = bench::ZeraPico();
  TRespondedorRoteiro wDialogos;
  TInstalaRespondedor wInstala(wDialogos);
  std::string wArquivo;
  {
    auto wDono = std::make_unique<TComponent>(nullptr);
    auto* wEmp = new TEdit_Codigo_Search_KVT(wDono.get());
    wEmp->SetMultiplaSelecao(true);
    wEmp->SetSelecionados({1});
    auto* wPasta = new TEdit(wDono.get());
    wPasta->SetText(prPasta.string());
    auto* wIni = new TEdit_Date_Padrao_KVT(wDono.get());
    wIni->SetData(EncodeDate(2024, 3, 1));
    auto* wFim = new TEdit_Date_Padrao_KVT(wDono.get());
    wFim->SetData(EncodeDate(2024, 3, 31));
    auto* e = TExportacaoNFpaulistaDBMGR::CreateMgr(wDono.get());
    e->SetCodEmp(wEmp);
    e->SetArquivo(wPasta);
    e->SetDataIni(wIni);
    e->SetDataFim(wFim);
    e->Modelo = 0;
    e->ExportarNF = 2;
    const auto t0 = std::chrono::steady_clock::now();
    e->Execute();
    w.Segundos = Segundos(t0);
    if (e->GetArquivosGravados().size() != 1) throw Exception("A exportação não gravou o arquivo.");
    wArquivo = e->GetArquivosGravados().front();
  }
  w.Pico = wZerou ? bench::PicoDesdeZeroMB() : bench::PicoMB();
  w.MemoriaDepois = MemoriaMB();
  std::ifstream f(wArquivo, std::ios::binary);
  std::string l;
  while (std::getline(f, l)) {
    ++w.Linhas;
    for (const char ch : l + "\n") w.Hash = (w.Hash ^ static_cast<unsigned char>(ch)) * 1099511628211ULL;
    if (l.rfind("20|", 0) == 0) ++w.R20;
    if (l.rfind("30|", 0) == 0) ++w.R30;
  }
  fs::remove(wArquivo);
  return w;
}

// The floor: the export's two selections of the month's exits of model 1, streamed; every column of
// every row read and written as text. Answers the seconds and the rows read.
double Piso(TConexaoBanco& c, const fs::path& prPasta, long& prLinhas) {
  const std::string wPeriodo = "E.BDCODEMP = 1 and E.BDDATAEMISSAO between '03/01/2024' and '03/31/2024'";
  const std::string wNotas =
      "select D.*, N.BDNOMENAT, T.BDCGCTER, T.BDNOMETER, T.BDLOGRTER, T.BDENDTER, T.BDNUMTER, T.BDCOMPTER, "
      "T.BDBAITER, C.BDNOMCID, U.BDSIGLAUF, T.BDCEPTER, T.BDDDDTER, T.BDFONETER, T.BDIETER from (select E.BDCHAVE, "
      "E.BDCODSITNF, E.BDNUMDOCINI as BDNRDOC, E.BDSERIE, E.BDCODTER, E.BDDATAEMISSAO, E.BDDATASAIDA as BDDATAES, "
      "sum(I.BDVLRCONTAB) as VLRCONTAB, sum(I.BDBASEICMS) as BASEICMS, sum(I.BDVLRICMS) as VLRICMS, sum(I.BDBASEST) "
      "as BASEST, sum(I.BDVLRST) as VLRST, (select first 1 X.BDCODNAT from OKA_EMP_TMOVSAIITENS X where X.BDCODEMP = "
      "E.BDCODEMP and X.BDCHAVE = E.BDCHAVE order by X.BDVLRCONTAB desc, X.BDORDEM) as CODNAT, (select first 1 "
      "X.BDOBSERVACAO from OKA_EMP_TMOVSAIITENS X where X.BDCODEMP = E.BDCODEMP and X.BDCHAVE = E.BDCHAVE order by "
      "X.BDORDEM) as OBS, E.BDCONDPGTO, cast(0 as double precision) as FRETE, cast(0 as double precision) as SEGURO "
      "from OKA_EMP_TMOVSAI E join OKA_EMP_TMOVSAIITENS I on (I.BDCODEMP = E.BDCODEMP and I.BDCHAVE = E.BDCHAVE) "
      "where " + wPeriodo + " and E.BDMODELO = 1 and (I.BDVLRCONTAB > 0 or I.BDBASEICMS > 0 or I.BDVLRICMS > 0) "
      "group by E.BDCODEMP, E.BDCHAVE, E.BDCODSITNF, E.BDNUMDOCINI, E.BDSERIE, E.BDCODTER, E.BDDATAEMISSAO, "
      "E.BDDATASAIDA, E.BDCONDPGTO having 1 = 1) D left join OKA_BASE_TNATOP N on (N.BDCODNAT = D.CODNAT) "
      "left join VW_TTERCEIRO T on (T.BDCODTER = D.BDCODTER) left join TCIDADE C on (C.BDCODCID = T.BDCODCID) "
      "left join TUF U on (U.BDCODUF = C.BDCODUF) order by D.BDNRDOC, D.BDSERIE, D.BDCHAVE";
  const std::string wProdutos =
      "select P.BDCHAVE, P.BDCODPROD, V.BDDESCPROD, V.BDNCMPROD, V.BDAPEUNIMED, P.BDQTDITEM, P.BDVLRITEM, "
      "P.BDVLRDESC, P.BDALIQICMS, P.BDALIQIPI, P.BDVLRIPI, P.BDCSTICMS, I.BDPREFIXONAT, I.BDCODNAT from "
      "OKA_EMP_TMOVSAI E join OKA_EMP_TMOVSAIITENS I on (I.BDCODEMP = E.BDCODEMP and I.BDCHAVE = E.BDCHAVE) join "
      "VW_OKA_EMP_TMOVSAI_PRO_EXPNFP P on (P.BDCODEMP = I.BDCODEMP and P.BDCHAVE = I.BDCHAVE and P.BDORDEM = "
      "I.BDORDEM) join VW_TCADPRO_ATUAL V on (V.BDCODEMP = P.BDCODEMP and V.BDCODPROD = cast(P.BDCODPROD as "
      "varchar(60))) where " + wPeriodo + " order by P.BDCHAVE, P.BDORDEM, P.BDORDEMPRO";
  const fs::path wArquivo = prPasta / "piso.txt";
  prLinhas = 0;
  const auto t0 = std::chrono::steady_clock::now();
  {
    std::ofstream o(wArquivo, std::ios::binary);
    std::string l;
    c.ExecSQL("execute procedure SP_SETA_COMPETENCIA(202403)");
    c.StartTransaction();
    auto* wAtt = c.Attachment();
    auto* wTra = c.TransacaoAberta();
    for (const std::string* s : {&wProdutos, &wNotas})
      fb::ExecutaConsulta(
          wAtt, wTra, *s, [](const std::vector<fb::TColuna>&) {},
          [&](const std::vector<fb::TColuna>& k, const unsigned char* b) {
            l.clear();
            for (size_t i = 0; i < k.size(); ++i) {
              const Variant v = fb::LeValor(k[i], b, wAtt, wTra);
              if (!v.IsNull()) l += v.AsString();
              l += '|';
            }
            l += "\r\n";
            o << l;
            ++prLinhas;
          });
    c.Commit();
  }
  const double s = Segundos(t0);
  fs::remove(wArquivo);
  if (prLinhas == 0) throw Exception("O piso não leu nada.");
  return s;
}

}  // namespace NFPaulistaBench_

int main(int argc, char** argv) {
  using namespace NFPaulistaBench_;
  const int wVendas = argc > 1 ? std::atoi(argv[1]) : 50000;
  return bench::RodaComBanco(
      "escrita_bench_nf_paulista", "escrita-bench-nfp", argc > 2 ? argv[2] : "",
      wVendas <= 0 ? "Número de vendas inválido: informe um número positivo." : nullptr,
      [&](TConexaoBanco& wCon, const fs::path& wPasta) {
        const auto t0 = std::chrono::steady_clock::now();
        Prepara(wCon, wVendas);
        std::printf("mês gerado em %.2f s: %d vendas modelo 1, %d linhas de produto\n", Segundos(t0), wVendas,
                    2 * wVendas);
        const TMedida w = Exporta(wPasta);
        long wLidas = 0;
        const double wPiso = Piso(wCon, wPasta, wLidas);
        std::printf(
            "exportação: %d vendas, %ld linhas no arquivo em %.2f s, %.0f vendas/s, memória %.1f -> %.1f MB, pico "
            "%.1f MB, resumo do arquivo %016llx\n",
            wVendas, w.Linhas, w.Segundos, wVendas / (w.Segundos > 0 ? w.Segundos : 1e-9), w.MemoriaAntes,
            w.MemoriaDepois, w.Pico, w.Hash);
        std::printf(
            "  piso (as duas seleções da exportação, notas e linhas de produto, lidas coluna a coluna e gravadas "
            "como texto): %ld linhas em %.2f s, %.0f vendas/s; exportação / piso: %.2f vezes o tempo (meta: 3 ou "
            "menos)\n",
            wLidas, wPiso, wVendas / (wPiso > 0 ? wPiso : 1e-9), wPiso > 0 ? w.Segundos / wPiso : 0.0);
        bench::ImprimeRazao("exportação", wVendas / (w.Segundos > 0 ? w.Segundos : 1e-9),
                            wVendas / (wPiso > 0 ? wPiso : 1e-9));
        if (w.R20 != wVendas || w.R30 != 2L * wVendas)
          throw Exception("O arquivo tem " + std::to_string(w.R20) + " registros 20 e " + std::to_string(w.R30) +
                          " registros 30 para " + std::to_string(wVendas) + " vendas de duas linhas.");
      });
}
