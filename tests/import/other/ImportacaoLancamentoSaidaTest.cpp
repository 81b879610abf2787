// The import of outgoing goods entries from a file of the standard entry layout, as the host and
// the background worker of client files run it: the manager reads the file, groups its lines into
// entries, writes headers, items, rows by rate, withholdings, deductions and the per-model registers,
// and confirms through the review (the utility created by name in unattended runs, the review tree
// otherwise). Twice, another company; ledger and orphan checks after each run.

#include <cstdio>

#include "import/other/LeiautePadraoTeste.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/other/uImportacaoLancamentoSaidaMGR.h"

using namespace escrita;

namespace ImportacaoLancamentoSaidaTest_ {

constexpr const char* cCNPJEmpresa = teste::cCNPJEmpresaLeiaute;

std::string LinhaSaida(const std::map<int, std::string>& prValores, int prColunas = 273) {
  return teste::LinhaLeiaute(prValores, prColunas);
}

// An item line of a sale: customer, date, number, species, series, CFOP, value, model, the ICMS of
// the item (base, rate, value), the company's CNPJ and the note's access key.
std::map<int, std::string> ItemVenda(const std::string& prNumero, const std::string& prValor,
                                     const std::string& prModelo = "55", const std::string& prData = "20240305") {
  return {{2, teste::cCNPJClienteLeiaute}, {3, "SP"},    {4, prData},   {5, prNumero}, {7, "NFE"},   {8, "1"},
          {9, "5102"},       {10, prValor}, {14, prValor}, {15, "18"},   {16, "0"},     {62, "P"},
          {67, prModelo},    {152, cCNPJEmpresa}, {185, teste::ChaveLeiaute(prModelo, prNumero)}};
}

class ImportacaoLancamentoSaida : public teste::TLeiautePadraoTeste {
protected:
  TImportacaoLancamentoSaidaMGR* Executa(int prEmp, TTipoImportacaoAutomatica prTipo = tiaIntegracaoArquivosCliente) {
    return TLeiautePadraoTeste::Executa<TImportacaoLancamentoSaidaMGR>(prEmp, prTipo);
  }
};

// Two lines of one number, model, species and series make one entry of two items, whatever their
// participants; the header is the first line's; confirmed by the worker's run, then by another
// company's file (refused) and a second run of the same file.
TEST_F(ImportacaoLancamentoSaida, LinesOfOneNumberAreOneEntryConfirmedUnattended) {
  auto a = ItemVenda("101", "1000.00");
  auto b = ItemVenda("101", "500.50");
  b[2] = "98.765.432/0001-98";  // another participant: still the same entry
  b[9] = "5353";
  Arquivo({LinhaSaida(a), LinhaSaida(b), LinhaSaida(ItemVenda("102", "1234.56"))});
  auto* m = Executa(1);
  EXPECT_TRUE(m->GetConfirmado()) << Todas();
  EXPECT_EQ(m->GetLinhasLidas(), 3);
  EXPECT_EQ(m->GetLancamentosGerados(), 2);
  Confere();
  EXPECT_EQ(Linhas("select s.BDCODEMP, s.BDCODTER, s.BDNUMDOCINI, s.BDNUMDOCFIM, s.BDMODELO, s.BDESPECIE, s.BDSERIE, s.BDCODTIPO, "
                   "s.BDCONDPGTO, s.BDVALORNOTA from OKA_EMP_TMOVSAI s order by s.BDNUMDOCINI"),
            (std::vector<std::string>{"1|45|101|101|55|NFE|1|112|1|1500,50", "1|45|102|102|55|NFE|1|112|1|1234,56"}));
  EXPECT_EQ(Linhas("select s.BDNUMDOCINI, i.BDORDEM, i.BDCODNAT, i.BDVLRCONTAB, i.BDBASEICMS, i.BDALIQICMS "
                   "from OKA_EMP_TMOVSAIITENS i join OKA_EMP_TMOVSAI s on s.BDCODEMP = i.BDCODEMP and s.BDCHAVE = i.BDCHAVE "
                   "order by 1, 2"),
            (std::vector<std::string>{"101|1|5102000|1000,00|1000,00|18,00", "101|2|5353000|500,50|500,50|18,00",
                                      "102|1|5102000|1234,56|1234,56|18,00"}));
  // Each model 55 entry has its C100 row and no C160.
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TC100SAI"), std::vector<std::string>{"2"});
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVSAIVLTRAN"), std::vector<std::string>{"0"});

  // The same file again: each stored entry is replaced by the file's, told once; nothing doubles.
  const std::string wItens = "select s.BDNUMDOCINI, i.BDORDEM, i.BDCODNAT, i.BDVLRCONTAB from OKA_EMP_TMOVSAIITENS i join "
                             "OKA_EMP_TMOVSAI s on s.BDCODEMP = i.BDCODEMP and s.BDCHAVE = i.BDCHAVE order by 1, 2";
  const auto wAntes = Linhas(wItens);
  m = Executa(1);
  EXPECT_EQ(m->GetLancamentosGerados(), 2);
  EXPECT_EQ(FMensagens, (std::vector<std::string>{
                            "Lançamento - Documento 101: já lançada na empresa 1; substituída pela do arquivo.",
                            "Lançamento - Documento 102: já lançada na empresa 1; substituída pela do arquivo."}));
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVSAI"), std::vector<std::string>{"2"});
  EXPECT_EQ(Linhas(wItens), wAntes);
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TC100SAI"), std::vector<std::string>{"2"});
  Confere();

  // Another company's file: refused with the three lines, nothing staged nor stored.
  Executa(2);
  ASSERT_EQ(FMensagens.size(), 1u) << Todas();
  EXPECT_EQ(FMensagens[0],
            "CNPJ da empresa lançada no arquivo diferente da empresa selecionada!\nCNPJ da empresa no arquivo: '" +
                std::string(cCNPJEmpresa) + "'\nCNPJ da empresa selecionada: '" + std::string(teste::cCNPJOutraLeiaute) + "'");
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVSAI where BDCODEMP = 2"), std::vector<std::string>{"0"});
  Confere();
}

// A note imported, confirmed, then imported again with one item fewer and without its carrier:
// the stored entry becomes the second file's (header, items, rows by rate, C100, no C160), under
// one entry; an attended run keeps the stored entry and tells it.
TEST_F(ImportacaoLancamentoSaida, ImportedAgainTheEntryBecomesTheSecondFiles) {
  auto a = ItemVenda("150", "1000.00", "01");
  a[7] = "NF";
  a[185] = "";
  a[203] = "33.444.555/0001-81";  // carrier (C160)
  a[204] = "ABC1234";
  a[15] = "0";  // the item's ICMS in two bands
  a[32] = "600.00";
  a[37] = "18";
  a[42] = "108.00";
  a[34] = "400.00";
  a[39] = "12";
  a[44] = "48.00";
  auto b = ItemVenda("150", "250.00", "01");
  b[7] = "NF";
  b[185] = "";
  b[9] = "5353";
  Arquivo({LinhaSaida(a), LinhaSaida(b)});
  Executa(1);
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVSAIITENS"), std::vector<std::string>{"2"}) << Todas();
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVSAIVLTRAN"), std::vector<std::string>{"1"});
  EXPECT_EQ(Linhas("select v.BDORDEM, v.BDORDEMICMS, v.BDBASEICMS, v.BDVLRICMS from OKA_EMP_TMOVSAIVARALIQ v order by 1, 2"),
            (std::vector<std::string>{"1|1|600|108", "1|2|400|48"}));
  Confere();

  // The second file: the first line alone, no carrier, another value.
  a[203] = "";
  a[204] = "";
  a[10] = "1100.00";
  a[14] = "1100.00";
  a[32] = "700.00";
  a[42] = "126.00";
  Arquivo({LinhaSaida(a)});
  Executa(1);
  EXPECT_EQ(Linhas("select BDNUMDOCINI, BDMODELO, BDVALORNOTA from OKA_EMP_TMOVSAI"), std::vector<std::string>{"150|1|1100,00"})
      << Todas();
  EXPECT_EQ(Linhas("select i.BDORDEM, i.BDCODNAT, i.BDVLRCONTAB from OKA_EMP_TMOVSAIITENS i"),
            std::vector<std::string>{"1|5102000|1100,00"});
  EXPECT_EQ(Linhas("select v.BDORDEM, v.BDORDEMICMS, v.BDBASEICMS, v.BDVLRICMS from OKA_EMP_TMOVSAIVARALIQ v order by 2"),
            (std::vector<std::string>{"1|1|700|126", "1|2|400|48"}));
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVSAIVLTRAN"), std::vector<std::string>{"0"});
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TC100SAI"), std::vector<std::string>{"1"});
  Confere();

  // The review screen's run: the stored entry stays until someone confirms; it is told as stored.
  a[10] = "1.00";
  Arquivo({LinhaSaida(a)});
  Executa(1, tiaNenhum);
  EXPECT_EQ(FMensagens, std::vector<std::string>{"Lançamento - Documento 150: já lançada na empresa 1."});
  EXPECT_EQ(Linhas("select BDVALORNOTA from OKA_EMP_TMOVSAI"), std::vector<std::string>{"1100,00"});
  Confere();
}

// A period locked for the fiscal module after a note was stored: an unattended run of the file
// again leaves it out of the confirmation, told by the lock, and the stored note stays as it was
// (nothing is replaced); a note of the month new to the books is not stored either.
TEST_F(ImportacaoLancamentoSaida, ALockedPeriodKeepsTheStoredEntryAndStoresNothing) {
  Arquivo({LinhaSaida(ItemVenda("170", "1000.00"))});
  Executa(1);
  ASSERT_EQ(Linhas("select BDVALORNOTA from OKA_EMP_TMOVSAI"), std::vector<std::string>{"1000,00"}) << Todas();
  SQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, BDDATAFIM) "
      "VALUES (1, 1, 3, NULL, '2024-03-01', '2024-03-31')");
  Arquivo({LinhaSaida(ItemVenda("170", "2000.00")), LinhaSaida(ItemVenda("171", "10.00"))});
  auto* m = Executa(1);
  EXPECT_EQ(Linhas("select BDNUMDOCINI, BDVALORNOTA from OKA_EMP_TMOVSAI"), std::vector<std::string>{"170|1000,00"})
      << Todas();
  int wBloqueios = 0;
  for (const auto& f : FMensagens)
    if (f.find("você não tem permissão para gerar ou excluir nesse período") != std::string::npos) ++wBloqueios;
  EXPECT_EQ(wBloqueios, 2) << Todas();
  EXPECT_NE(Todas().find("Lançamento - Documento 170: já lançada na empresa 1; mantida, a do arquivo não foi gravada."),
            std::string::npos)
      << Todas();
  EXPECT_NE(m->GetBloqueioLancamento(), nullptr);
  Confere();
}

// What a line's columns become: the reading rules of the layout, case by case.
TEST_F(ImportacaoLancamentoSaida, ReadingOfTheColumns) {
  const struct {
    const char* Caso;
    std::map<int, std::string> Muda;
    const char* Consulta;
    const char* Esperado;
  } cCasos[] = {
      {"payment V", {{62, "V"}}, "select BDCONDPGTO from OKA_EMP_TMOVSAI", "0"},
      {"payment other", {{62, ""}}, "select BDCONDPGTO from OKA_EMP_TMOVSAI", "2"},
      {"issuer t", {{120, "t"}}, "select BDEMITENTE from OKA_EMP_TMOVSAI", "1"},
      {"issuer own", {{120, "P"}}, "select BDEMITENTE from OKA_EMP_TMOVSAI", "0"},
      {"number with punctuation", {{5, "1.234-5"}}, "select BDNUMDOCINI from OKA_EMP_TMOVSAI", "12345"},
      {"quoted comma as decimal", {{10, "1234,56"}}, "select BDVALORNOTA from OKA_EMP_TMOVSAI", "1234,56"},
      {"point as decimal", {{10, "12.34"}}, "select BDVALORNOTA from OKA_EMP_TMOVSAI", "12,34"},
      {"amount that is no number", {{10, "abc"}}, "select BDVALORNOTA from OKA_EMP_TMOVSAI", "0,00"},
      {"comma inside quotes", {{7, "A, B"}}, "select BDESPECIE from OKA_EMP_TMOVSAI", "A, B"},
      // The register's rows of the 2018 codes: 9 (no freight) is row 14, 3 (own transport by the
      // sender) row 12, 1 row 10; the EFD writes each row's code.
      {"C100 freight indicator 9", {{188, "9"}}, "select BDINDFRETE from OKA_EMP_TC100SAI", "14"},
      {"C100 freight indicator 3", {{188, "3"}}, "select BDINDFRETE from OKA_EMP_TC100SAI", "12"},
      {"C100 freight indicator 1", {{188, "1"}}, "select BDINDFRETE from OKA_EMP_TC100SAI", "10"},
  };
  int wNumero = 7;
  for (const auto& c : cCasos) {
    auto l = ItemVenda(std::to_string(wNumero++), "100.00");
    for (const auto& [k, v] : c.Muda) l[k] = v;
    Arquivo({LinhaSaida(l)});
    Executa(1);
    // The row of the entry the case wrote: the company's last.
    const std::string wUltima =
        " where BDCODEMP = 1 and BDCHAVE = (select max(BDCHAVE) from OKA_EMP_TMOVSAI where BDCODEMP = 1)";
    EXPECT_EQ(Linhas(c.Consulta + wUltima), std::vector<std::string>{c.Esperado}) << c.Caso << "\n" << Todas();
    Confere();
  }
}

// The registers of each model: 55 C100; 01 C100 and C160; 57 D100, D160 and D162; 07 D160 and D162.
TEST_F(ImportacaoLancamentoSaida, RegistersByModel) {
  const struct {
    const char* Modelo;
    const char* Especie;
    std::vector<std::string> Contagens;  // C100, C160, D100, D160, D162
  } cCasos[] = {
      {"55", "NFE", {"1", "0", "0", "0", "0"}},
      {"01", "NF", {"1", "1", "0", "0", "0"}},
      {"57", "CTE", {"0", "0", "1", "1", "1"}},
      {"07", "NFST", {"0", "0", "0", "1", "1"}},
  };
  int wNumero = 300;
  for (const auto& c : cCasos) {
    auto l = ItemVenda(std::to_string(++wNumero), "2500.00", c.Modelo);
    l[7] = c.Especie;
    l[185] = "";
    l[203] = "33.444.555/0001-81";  // carrier (C160)
    l[204] = "ABC1234";
    l[205] = "SP";
    l[206] = "3";
    l[207] = "1200.500";
    l[208] = "1100.250";
    l[199] = "DESP-77";  // dispatch (D160)
    l[209] = "2500.00";  // goods carried (D162)
    Arquivo({LinhaSaida(l)});
    Executa(1);
    const std::string wChave = Linhas("select max(BDCHAVE) from OKA_EMP_TMOVSAI where BDCODEMP = 1").front();
    std::vector<std::string> wContagens;
    for (const char* r : {"OKA_EMP_TC100SAI", "OKA_EMP_TMOVSAIVLTRAN", "OKA_EMP_TD100SAI", "OKA_EMP_TD160CARGATRANS",
                          "OKA_EMP_TD162DOCFIS"})
      wContagens.push_back(Linhas(std::string("select count(*) from ") + r + " where BDCODEMP = 1 and BDCHAVE = " + wChave).front());
    EXPECT_EQ(wContagens, c.Contagens) << c.Modelo << "\n" << Todas();
    Confere();
  }
  EXPECT_EQ(Linhas("select v.BDPLACAID, v.BDCODUF, v.BDQTDVOLTRAN, v.BDPESOBRUTO from OKA_EMP_TMOVSAIVLTRAN v"),
            std::vector<std::string>{"ABC-1234|26|3|1200,5"});
  EXPECT_EQ(Linhas("select d.BDVLRMER from OKA_EMP_TD162DOCFIS d order by d.BDCHAVE"),
            (std::vector<std::string>{"2500,00", "2500,00"}));
  // A company without SPED configuration keeps no register of the model.
  SQL("UPDATE TEMPRESAS SET BDCODCONFICMSSPED = 0 WHERE BDCODEMP = 1");
  auto l = ItemVenda("399", "100.00", "57");
  l[185] = "";
  Arquivo({LinhaSaida(l)});
  Executa(1);
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TD100SAI"), std::vector<std::string>{"1"});
  Confere();
}

// A utility bill (model 06) keeps its C500 row and a communication bill (model 21) its D500 row,
// with the values of their columns: the connection type and the subscriber type stored minus 1, the
// consumption class by the bill's model, the PIS and COFINS by their CST. Another company's run of
// its own file keeps its rows apart.
TEST_F(ImportacaoLancamentoSaida, UtilityAndCommunicationBillsKeepC500AndD500) {
  SQL("INSERT INTO OKA_BASE_TTABGTENSAO (BDCODTENSAO, BDDESTENSAO) VALUES (3, 'B1')");
  auto wEnergia = ItemVenda("801", "1500.00", "06");
  wEnergia[7] = "NFEE";
  wEnergia[185] = "";
  wEnergia[210] = "6";          // residential
  wEnergia[211] = "12.346";     // charges of others (2 decimals)
  wEnergia[212] = "1500.00";    // supplied
  wEnergia[225] = "1";          // single-phase: stored 0
  wEnergia[226] = "03";
  wEnergia[232] = "01";
  wEnergia[234] = "1500.00";
  wEnergia[235] = "1.65";
  wEnergia[194] = "24.75";
  wEnergia[236] = "01";
  wEnergia[238] = "1500.00";
  wEnergia[239] = "7.60";
  wEnergia[192] = "114.00";
  auto wComunicacao = ItemVenda("802", "1234.56", "21");
  wComunicacao[7] = "NFSC";
  wComunicacao[185] = "";
  wComunicacao[217] = "34.56";   // non-taxed services
  wComunicacao[218] = "10.00";   // other expenses
  wComunicacao[219] = "8.02";    // PIS
  wComunicacao[220] = "37.04";   // COFINS
  wComunicacao[221] = "1200.00"; // services
  wComunicacao[222] = "5.00";    // charges of others
  wComunicacao[227] = "2";       // subscriber type: stored 1
  wComunicacao[232] = "01";
  wComunicacao[236] = "01";
  auto wSemAssinante = ItemVenda("803", "100.00", "22");
  wSemAssinante[7] = "NFST";
  wSemAssinante[185] = "";
  wSemAssinante[221] = "100.00";
  Arquivo({LinhaSaida(wEnergia), LinhaSaida(wComunicacao), LinhaSaida(wSemAssinante)});
  Executa(1);
  const auto wCSTs = Linhas("select BDCODCSTPIS from OKA_BASE_TTABCSTPIS where trim(BDCSTPIS) = '01'");
  ASSERT_EQ(wCSTs.size(), 1u);
  const std::string wCST = wCSTs.front();
  EXPECT_EQ(Linhas("select s.BDNUMDOCINI, c.BDORDEMCONS, c.BDVLRCOBTER, c.BDVLRCONSFOR, c.BDTIPOLIGACAO, c.BDCODTENSAO, "
                   "c.BDCODCSTPIS, c.BDVL_BC_PIS, c.BDALIQ_PIS, c.BDVLRPIS, c.BDVL_BC_COF, c.BDALIQ_COF, c.BDVLRCOFINS "
                   "from OKA_EMP_TC500SAI c join OKA_EMP_TMOVSAI s on s.BDCODEMP = c.BDCODEMP and s.BDCHAVE = c.BDCHAVE"),
            std::vector<std::string>{"801|606|12,35|1500|0|3|" + wCST + "|1500|1,65|24,75|1500|7,6|114"})
      << Todas();
  EXPECT_EQ(Linhas("select s.BDNUMDOCINI, d.BDVLRSERNTRIB, d.BDVLROUTDESP, d.BDVLRPIS, d.BDVLRCOFINS, d.BDVLRSER, "
                   "d.BDVLRCOBTERC, d.BDTIPOASSINANTE, d.BDCODCSTPIS from OKA_EMP_TD500SAI d join OKA_EMP_TMOVSAI s on "
                   "s.BDCODEMP = d.BDCODEMP and s.BDCHAVE = d.BDCHAVE order by 1"),
            (std::vector<std::string>{"802|34,56|10|8,02|37,04|1200|5|1|" + wCST, "803|0|0|0|0|100|0|-|-"}))
      << Todas();
  // No C100 for the bills; the registers of a model go with it alone.
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TC100SAI"), std::vector<std::string>{"0"});
  Confere();
  // The same file again stores nothing twice.
  Executa(1);
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TC500SAI"), std::vector<std::string>{"1"});
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TD500SAI"), std::vector<std::string>{"2"});
  Confere();
}

// The rows by rate of an item: one per band whose base, rate, exempt and other add up above 0,
// numbered from 1 per item; a band with only a value gives none.
TEST_F(ImportacaoLancamentoSaida, RateBandsOfAnItem) {
  auto l = ItemVenda("500", "1000.00");
  l[15] = "0";  // the item's own rate is none: the bands hold its ICMS
  l[32] = "600.00";  // band 1: base, rate, value
  l[37] = "18";
  l[42] = "108.00";
  l[43] = "12.00";  // band 2: a value alone
  l[34] = "400.00";  // band 3: base, rate, value
  l[39] = "12";
  l[44] = "48.00";
  Arquivo({LinhaSaida(l)});
  Executa(1);
  EXPECT_EQ(Linhas("select v.BDORDEM, v.BDORDEMICMS, v.BDBASEICMS, v.BDALIQICMS, v.BDVLRICMS from OKA_EMP_TMOVSAIVARALIQ v "
                   "order by v.BDORDEMICMS"),
            (std::vector<std::string>{"1|1|600|18|108", "1|2|400|12|48"}))
      << Todas();
  Confere();
}

// The withholdings: INSS alone still writes the entry's withholding row, all zero, and reaches the
// deduction row; PIS and IR withheld are the row's.
TEST_F(ImportacaoLancamentoSaida, WithholdingRowAndDeduction) {
  auto a = ItemVenda("600", "1000.00");
  a[230] = "110.00";  // INSS
  auto b = ItemVenda("601", "2000.00");
  b[127] = "13.00";  // PIS
  b[229] = "30.00";  // IR
  Arquivo({LinhaSaida(a), LinhaSaida(b)});
  Executa(1);
  EXPECT_EQ(Linhas("select s.BDNUMDOCINI, r.BDVLRPIS, r.BDVLRCOFINS, r.BDVLRIR from OKA_EMP_TMOVSAIRET r join OKA_EMP_TMOVSAI s "
                   "on s.BDCODEMP = r.BDCODEMP and s.BDCHAVE = r.BDCHAVE order by 1"),
            (std::vector<std::string>{"600|0,00|0,00|0,00", "601|13,00|0,00|30,00"}))
      << Todas();
  EXPECT_EQ(Linhas("select s.BDNUMDOCINI, d.BDRETINSS, d.BDVLRBASEINSS from OKA_EMP_TMOVSAIDED d join OKA_EMP_TMOVSAI s "
                   "on s.BDCODEMP = d.BDCODEMP and s.BDCHAVE = d.BDCHAVE where d.BDRETINSS > 0 order by 1"),
            std::vector<std::string>{"600|110,00|1000,00"});
  Confere();
}

// The ICMS-relief discount of a company whose import actions say so: the rebate R leaves the
// accounting value and each positive exempt or other amount, and joins the discount; an amount
// below R becomes 0, never negative.
TEST_F(ImportacaoLancamentoSaida, ReliefDiscountNeverBelowZero) {
  SQL("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDDESCRICAO, BDSAIDESCICMSDESONERADO) VALUES (1, 'Plano', 'TRUE')");
  SQL("UPDATE TEMPRESAS SET BDCODPLANOINCONS = 1 WHERE BDCODEMP = 1");
  auto l = ItemVenda("700", "100.00");
  l[14] = "70.00";  // base, rate and value of the taxed part
  l[15] = "18";
  l[16] = "12.60";
  l[17] = "30.00";  // exempt
  l[26] = "5.00";   // IPI other
  l[273] = "10.00";  // the rebate
  Arquivo({LinhaSaida(l)});
  Executa(1);
  EXPECT_EQ(Linhas("select i.BDVLRCONTAB, i.BDDESCONTO, i.BDISENTASICMS, i.BDOUTRASIPI from OKA_EMP_TMOVSAIITENS i"),
            std::vector<std::string>{"90,00|10,00|20,00|0,00"})
      << Todas();
  Confere();
}

// Lines refused by the walk: a date that does not exist, a date outside the period, model 18; a
// line shorter than the list imports with its missing columns empty.
TEST_F(ImportacaoLancamentoSaida, InvalidLinesAndShortLine) {
  auto wData = ItemVenda("7", "10.00", "55", "20230229");
  auto wFora = ItemVenda("8", "10.00", "55", "20240405");
  auto wModelo = ItemVenda("9", "10.00", "18");
  auto wCurta = ItemVenda("10", "1234.56");
  // A line that ends with its number, written with points and a hyphen: its digits alone.
  auto wUltimo = ItemVenda("1.234-5", "0");
  Arquivo({LinhaSaida(wData), LinhaSaida(wFora), LinhaSaida(wModelo), LinhaSaida(wCurta, 250), LinhaSaida(wUltimo, 5)});
  auto* m = Executa(1);
  std::vector<std::string> wRecusas;
  for (const auto& f : FMensagens)
    if (f.rfind("Lançamento - Documento", 0) == 0) wRecusas.push_back(f);
  EXPECT_EQ(wRecusas, (std::vector<std::string>{
                          "Lançamento - Documento 7: Registro em formato inválido ou Data de emissão não informada.",
                          "Lançamento - Documento 8, Data emissão 05/04/2024: Fora do período informado no filtro.",
                          "Lançamento - Documento 9, Data emissão 05/03/2024: Fora do período informado no filtro."}))
      << Todas();
  EXPECT_EQ(m->GetLinhasLidas(), 5);
  EXPECT_EQ(Linhas("select BDNUMDOCINI, BDVALORNOTA from OKA_EMP_TMOVSAI order by 1"),
            (std::vector<std::string>{"10|1234,56", "12345|0,00"}));
  Confere();
}

// An interactive run of another company's file shows the three lines and stages nothing; without the
// review utility an unattended run fails with its message.
TEST_F(ImportacaoLancamentoSaida, WrongCompanyDialogAndMissingReviewUtility) {
  Arquivo({LinhaSaida(ItemVenda("11", "10.00"))});
  auto* m = Executa(2, tiaNenhum);
  ASSERT_FALSE(FRoteiro.Dialogos().empty());
  EXPECT_EQ(FRoteiro.Dialogos().front().FMensagem,
            "CNPJ da empresa lançada no arquivo diferente da empresa selecionada!\nCNPJ da empresa no arquivo: '" +
                std::string(cCNPJEmpresa) + "'\nCNPJ da empresa selecionada: '" + std::string(teste::cCNPJOutraLeiaute) + "'");
  EXPECT_TRUE(m->GetArquivoRecusado());
  EXPECT_TRUE(m->GetLancamentoDAO()->IsEmpty());
  TClassRegistry::UnRegisterClass(TUtilImportacao_Padrao_YK_Treeview::StaticClassName());
  try {
    Executa(1);
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "TImportacaoTerceiroDBMgr.Execute: classe \"TUtilImportacao_Padrao_YK_Treeview\" não encontrada!");
  }
  RegisterComponentClass<TUtilImportacao_Padrao_YK_Treeview>();
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVSAI"), std::vector<std::string>{"0"});
  Confere();
}

// An import whose writing raises on a line: the entry being written stays out of the confirmation
// (never half-confirmed), the entries before it are stored.
class TSaidaQueFalhaNaLinha : public TImportacaoLancamentoSaidaMGR {
public:
  using TImportacaoLancamentoSaidaMGR::TImportacaoLancamentoSaidaMGR;

protected:
  void SetCamposLancamentoItemDAO() override {
    TImportacaoLancamentoSaidaMGR::SetCamposLancamentoItemDAO();
    if (Texto("BDNUMDOCINI") == "22" && Inteiro("BDPOSARQUIVO") == 3) throw Exception("falha do gravador");
  }
};

// An unattended run of that import over the file: every line it tells.
std::string ExecutaQueFalha(TComponent* prDono, const std::string& prArquivo) {
  auto* m = new TSaidaQueFalhaNaLinha(prDono);
  m->SetArquivo(prArquivo);
  m->SetCodEmp(1);
  m->SetDataIni(EncodeDate(2024, 3, 1));
  m->SetDataFim(EncodeDate(2024, 3, 31));
  m->SetTipoImportacaoAutomatica(tiaIntegracaoArquivosCliente);
  m->Execute();
  std::string w;
  for (const auto& i : m->GetInconsistenciasKVT()->Itens()) w += i.FMensagem + "\n";
  return w;
}

TEST_F(ImportacaoLancamentoSaida, AnEntryWhoseWritingFailsIsNotConfirmed) {
  Arquivo({LinhaSaida(ItemVenda("21", "10.00")), LinhaSaida(ItemVenda("22", "20.00")), LinhaSaida(ItemVenda("22", "30.00"))});
  const std::string wTodas = ExecutaQueFalha(FDono.get(), FArquivo);
  EXPECT_NE(wTodas.find("Ocorreu um erro na importação, problema na linha: 3\n\n Mensagem original: falha do gravador"),
            std::string::npos)
      << wTodas;
  EXPECT_EQ(Linhas("select BDNUMDOCINI from OKA_EMP_TMOVSAI"), std::vector<std::string>{"21"});
  Confere();
}

// The lines of an entry need not stand together: lines of entries mixed through the file, blank
// lines, lines ended by CR LF or by LF alone and a last line without an end make the entries of the
// same lines written entry by entry, each entry's items in the order of the file; so do the same
// lines handed as a list. A line outside the period is told with its own number.
TEST_F(ImportacaoLancamentoSaida, LinesOfAnEntryApartInTheFileMakeTheEntriesOfTheLinesTogether) {
  auto a1 = ItemVenda("201", "1000.00");
  auto a2 = ItemVenda("201", "2000.00");
  a2[9] = "5353";
  auto b1 = ItemVenda("202", "1500.25");
  auto b2 = ItemVenda("202", "10.10");
  b2[2] = "98.765.432/0001-98";  // another participant: still the entry of the number
  b2[9] = "5353";
  const std::string c = LinhaSaida(ItemVenda("203", "1.00"));
  const std::string d = LinhaSaida(ItemVenda("204", "3.00", "55", "20240405"));
  const std::vector<std::string> wMisturadas{LinhaSaida(b1), "", LinhaSaida(a1), c, LinhaSaida(b2), d, LinhaSaida(a2)};
  {
    std::ofstream f(FArquivo, std::ios::binary | std::ios::trunc);
    f << wMisturadas[0] << "\r\n" << wMisturadas[1] << "\r\n" << wMisturadas[2] << "\r\n" << wMisturadas[3] << "\n"
      << wMisturadas[4] << "\r\n" << wMisturadas[5] << "\n" << wMisturadas[6];
  }
  const std::string wItens =
      "select s.BDNUMDOCINI, s.BDCODTER, s.BDVALORNOTA, i.BDORDEM, i.BDCODNAT, i.BDVLRCONTAB, i.BDBASEICMS from "
      "OKA_EMP_TMOVSAIITENS i join OKA_EMP_TMOVSAI s on s.BDCODEMP = i.BDCODEMP and s.BDCHAVE = i.BDCHAVE order by 1, 4";
  const std::vector<std::string> wEsperadas{"201|45|3000,00|1|5102000|1000,00|1000,00", "201|45|3000,00|2|5353000|2000,00|2000,00",
                                            "202|45|1510,35|1|5102000|1500,25|1500,25", "202|45|1510,35|2|5353000|10,10|10,10",
                                            "203|45|1,00|1|5102000|1,00|1,00"};
  auto* m = Executa(1);
  EXPECT_TRUE(m->GetConfirmado()) << Todas();
  EXPECT_EQ(m->GetLinhasLidas(), 6);
  EXPECT_EQ(m->GetLancamentosGerados(), 3);
  EXPECT_EQ(FMensagens, std::vector<std::string>{
                            "Lançamento - Documento 204, Data emissão 05/04/2024: Fora do período informado no filtro."});
  EXPECT_EQ(Linhas(wItens), wEsperadas);
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TC100SAI"), std::vector<std::string>{"3"});
  Confere();

  // The same lines written entry by entry: each stored entry replaced by an equal one.
  Arquivo({LinhaSaida(a1), LinhaSaida(a2), LinhaSaida(b1), LinhaSaida(b2), c, d});
  m = Executa(1);
  EXPECT_EQ(m->GetLancamentosGerados(), 3) << Todas();
  EXPECT_EQ(Linhas(wItens), wEsperadas);
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVSAI"), std::vector<std::string>{"3"});
  Confere();

  // The mixed lines as a list (the blank one among them): the same entries again.
  auto* l = TImportacaoLancamentoSaidaMGR::CreateMgr(FDono.get());
  std::vector<std::pair<std::string, int>> wLista;
  for (const auto& x : wMisturadas) wLista.push_back({x, 0});
  l->SetListaArquivos(wLista);
  l->SetCodEmp(1);
  l->SetDataIni(EncodeDate(2024, 3, 1));
  l->SetDataFim(EncodeDate(2024, 3, 31));
  l->SetTipoImportacaoAutomatica(tiaIntegracaoArquivosCliente);
  l->Execute();
  std::string wTodas;
  for (const auto& i : l->GetInconsistenciasKVT()->Itens()) wTodas += i.FMensagem + "\n";
  EXPECT_EQ(l->GetLinhasLidas(), 6) << wTodas;
  EXPECT_EQ(l->GetLancamentosGerados(), 3) << wTodas;
  EXPECT_NE(wTodas.find("Lançamento - Documento 204, Data emissão 05/04/2024: Fora do período informado no filtro."),
            std::string::npos)
      << wTodas;
  EXPECT_EQ(Linhas(wItens), wEsperadas);
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVSAI"), std::vector<std::string>{"3"});
  Confere();
}

// An entry whose lines are apart in the file fails on its second line: the line told is the file's.
TEST_F(ImportacaoLancamentoSaida, AFailureOnALineApartTellsItsNumberInTheFile) {
  Arquivo({LinhaSaida(ItemVenda("22", "20.00")), LinhaSaida(ItemVenda("21", "10.00")), LinhaSaida(ItemVenda("22", "30.00"))});
  const std::string wTodas = ExecutaQueFalha(FDono.get(), FArquivo);
  EXPECT_NE(wTodas.find("Ocorreu um erro na importação, problema na linha: 3\n\n Mensagem original: falha do gravador"),
            std::string::npos)
      << wTodas;
  EXPECT_EQ(Linhas("select BDNUMDOCINI from OKA_EMP_TMOVSAI"), std::vector<std::string>{"21"});
  Confere();
}

// A column looked up by the address of its name answers by the text there now: a buffer that
// names another column, in other letters, or a column the layout adds after a miss.
TEST(LeiautePadraoColunas, NameLookedUpByAddressFollowsTheText) {
  TLinhasLancamento l;
  l.AddField("BDNUMDOCINI", 'S', 1, 15);
  l.AddField("BDVLRCONTAB", 'N', 0, 0);
  char wNome[32];
  const struct {
    const char* Texto;
    int Coluna;
  } cCasos[] = {{"BDVLRCONTAB", 1}, {"BDNUMDOCINI", 0}, {"bdvlrcontab", 1}, {"BDMODELO", -1}, {"BDNUMDOCINI", 0}};
  for (const auto& c : cCasos) {
    std::snprintf(wNome, sizeof wNome, "%s", c.Texto);
    EXPECT_EQ(l.Indice(static_cast<const char*>(wNome)), c.Coluna) << c.Texto;
    EXPECT_EQ(l.Indice(c.Texto), c.Coluna) << c.Texto;
  }
  std::snprintf(wNome, sizeof wNome, "%s", "BDMODELO");
  EXPECT_FALSE(l.TemCampo(static_cast<const char*>(wNome)));
  l.AddField("BDMODELO", 'S', 0, 2);
  EXPECT_EQ(l.Indice(static_cast<const char*>(wNome)), 2);
  EXPECT_TRUE(l.TemCampo("BDMODELO"));
}

}  // namespace ImportacaoLancamentoSaidaTest_
