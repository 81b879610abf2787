// The filtered-notes spreadsheet files over a generated month: on a fresh database a company receives
// incoming notes of ten item lines each, stored in one statement; the report then writes its
// incoming file with every column, as the report screen's export does. The run prints its time and
// the item lines per second, and the floor: the same item lines read by one streamed SELECT of the
// header and item columns, every column read, in the same run; the export's seconds over the floor's
// is printed as the ratio (goal: 2 or less).
//
//   escrita_bench_notas_filtradas [item lines] [database file]
//
// Without a database file a new one is created (and removed) in the temporary folder.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchComum.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "reports/conference/uRelatorioConferenciaNotasFiltradasMGR.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace NotasFiltradasBench_ {

using bench::Segundos;

void PreparaMes(TConexaoBanco& c, int prLinhas) {
  c.ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODUF) values (1, 'Empresa', "
            "'11.222.333/0001-81', 26)");
  c.ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (45, 'Fornecedor', '11.444.777/0001-61')");
  const int wNotas = (prLinhas + 9) / 10;
  c.ExecSQL("execute block as declare i integer = 0; declare k integer; declare p integer; begin "
            "while (i < " + std::to_string(wNotas) + ") do begin k = 1 + i; "
            "insert into OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDCODTER, BDMODELO, BDEMITENTE, BDNUMDOCINI, BDESPECIE, "
            "BDSERIE, BDDATAENTRADAENT, BDDATAEMISSAO, BDCONDPGTO, BDCODSITNF, BDVALORNOTA, BDREFLAN, BDDATALAN) values "
            "(1, :k, 45, 55, 1, :k, 'NFE', '1', dateadd(mod(:i, 28) day to date '2024-03-01'), "
            "dateadd(mod(:i, 28) day to date '2024-03-01'), 0, 0, 1000, 202403, date '2024-04-01'); p = 1; "
            "while (p <= 10 and i * 10 + p <= " + std::to_string(prLinhas) + ") do begin "
            "insert into OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB, BDBASEICMS, "
            "BDALIQICMS, BDVLRICMS, BDVLRIPI, BDBASEIPI) values (1, :k, :p, 1102000 + mod(:p, 3) * 1000, 100, 100, "
            "18, 18, 5, 100); p = p + 1; end i = i + 1; end end");
}

// The export as the screen runs it: incoming entries only, every column ticked; its seconds.
double Exporta(const fs::path& prPasta, long long& prLinhas) {
  TComponent wTela(nullptr);
  std::unique_ptr<TRelatorioConferenciaNotasFiltradasMGR> r(TRelatorioConferenciaNotasFiltradasMGR::CreateMgr(nullptr));
  auto* wEmp = new TEdit_Codigo_Search_KVT(&wTela);
  wEmp->SetMultiplaSelecao(true);
  wEmp->SetSelecionados({1});
  auto* wIni = new TEdit_Date_Padrao_KVT(&wTela);
  wIni->SetData(EncodeDate(2024, 3, 1));
  auto* wFim = new TEdit_Date_Padrao_KVT(&wTela);
  wFim->SetData(EncodeDate(2024, 3, 31));
  auto wCaixa = [&](bool prMarcada) {
    auto* c = new TCheckBox_Padrao_KVT(&wTela);
    c->SetChecked(prMarcada);
    return c;
  };
  r->SetCodEmp(wEmp);
  r->SetDataIni(wIni);
  r->SetDataFim(wFim);
  r->SetEntrada(wCaixa(true));
  for (auto s : {&TRelatorioConferenciaNotasFiltradasMGR::SetSaida, &TRelatorioConferenciaNotasFiltradasMGR::SetServico,
                 &TRelatorioConferenciaNotasFiltradasMGR::SetReducaoZ, &TRelatorioConferenciaNotasFiltradasMGR::SetDemaisDoc})
    ((*r).*s)(wCaixa(false));
  TColunasMarcadas wColunas;
  for (const auto& l : r->GetLegendasView(tmEntradas)) wColunas.push_back({l, true});
  r->SetclbEntrada(&wColunas);
  auto* wPasta = new TEdit(&wTela);
  wPasta->SetText(prPasta.string());
  r->SetArquivoExcel(wPasta);
  const auto t0 = std::chrono::steady_clock::now();
  if (!r->ExportaExcel()) throw Exception("O arquivo não foi gravado.");
  const double w = Segundos(t0);
  prLinhas = r->GetLinhasGravadas();
  return w;
}

// The floor: the same item lines with their header, read once, every column read.
double Piso(long long& prLinhas) {
  std::unique_ptr<TSQLMGR> m(TSQLMGR::CreateMgr(nullptr));
  m->SetLeituraSoAvanco(true);
  const auto t0 = std::chrono::steady_clock::now();
  m->CommandText(
      "SELECT H.BDCODEMP, H.BDCHAVE, I.BDORDEM, H.BDDATAENTRADAENT, H.BDDATAEMISSAO, H.BDNUMDOCINI, H.BDESPECIE, "
      "H.BDSERIE, H.BDSUBSERIE, H.BDCONDPGTO, I.BDCODNAT, I.BDVLRCONTAB, I.BDBASEICMS, I.BDALIQICMS, I.BDVLRICMS, "
      "I.BDISENTASICMS, I.BDOUTRASICMS, I.BDOUTROSIMP, I.BDVLRST, I.BDVLRIPI, I.BDBASEIPI, I.BDISENTASIPI, "
      "I.BDOUTRASIPI, H.BDREFLAN FROM OKA_EMP_TMOVENT H JOIN OKA_EMP_TMOVENTITENS I ON (I.BDCODEMP = H.BDCODEMP AND "
      "I.BDCHAVE = H.BDCHAVE) WHERE H.BDCODEMP = 1 AND H.BDDATAENTRADAENT BETWEEN DATE '2024-03-01' AND DATE "
      "'2024-03-31'");
  prLinhas = 0;
  const int n = m->FieldCount();
  for (; !m->Eof(); m->Next()) {
    for (int i = 0; i < n; ++i) (void)m->Fields(i).AsString();
    ++prLinhas;
  }
  return Segundos(t0);
}

}  // namespace NotasFiltradasBench_

int main(int argc, char** argv) {
  using namespace NotasFiltradasBench_;
  const int wLinhas = argc > 1 ? std::atoi(argv[1]) : 200000;
  return bench::RodaComBanco(
      "escrita_bench_notas_filtradas", "escrita-bench-notas", argc > 2 ? argv[2] : "",
      wLinhas <= 0 ? "Número de linhas de item inválido: informe um número positivo." : nullptr,
      [&](TConexaoBanco& wCon, const fs::path& prPasta) {
        const auto t0 = std::chrono::steady_clock::now();
        PreparaMes(wCon, wLinhas);
        std::printf("mês gerado em %.2f s\n", Segundos(t0));
        const fs::path wSaida = prPasta / "notas_filtradas";
        fs::create_directories(wSaida);
        long long wGravadas = 0, wLidas = 0;
        const double wExp = Exporta(wSaida, wGravadas);
        const double wPiso = Piso(wLidas);
        if (wLidas != wLinhas || wGravadas != wLinhas)
          throw Exception("Linhas: " + std::to_string(wGravadas) + " gravadas, " + std::to_string(wLidas) + " lidas.");
        std::printf("arquivo de notas filtradas: %d linhas de item em %.2f s, %.0f linhas/s\n", wLinhas, wExp,
                    wLinhas / wExp);
        std::printf("piso (leitura das mesmas linhas): %.2f s, %.0f linhas/s; razão arquivo/piso: %.1f (meta <= 2)\n",
                    wPiso, wLinhas / wPiso, wExp / wPiso);
      });
}
