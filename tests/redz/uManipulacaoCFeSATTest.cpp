// CF-e SAT coupons: reading files (sales, cancellations before and after their sale, other issuers,
// files out of format, bad values), item values, totalizers and products; and the writers of the
// EFD records (C800/C850, C860/C890, C870/C880 and the processes).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/StringList.h"
#include "redz/uManipulacaoCFeSAT.h"

using namespace escrita;

namespace {

// Checks two directions of the coupon code against exact text. On the way in, each fixture file
// goes through fAddCFe, which leaves coupons, products and errors in one reader, so the order in
// which files are read is part of what is tested. On the way out, the pAdiciona calls build up a
// current coupon or a current day, and a later fCommit call turns the whole into EFD lines. A
// total or product therefore belongs to the coupon or day named last before it. Doubtful data
// gives warnings on the coupon and does not stop its lines from being written.
const std::string cPastaCFe_T39 = std::string(ESCRITA_FIXTURES_DIR) + "/cfe/";
const std::string cCNPJ_T39 = "12345678000195";
// Keys of the fixtures (company 12345678000195, state 35, March 2024, serial 900004019).
const std::string cChaveVenda_T39 = "35240312345678000195599000040190001231111119";
// Six digits after the serial 900004019 carry the coupon number: 000123 in the first sale, 000124
// here, then 000125 and 000126. The tests look coupons up by these numbers, so a key and its
// number must change together.
const std::string cChaveCanc_T39 = "35240312345678000195599000040190001242222227";
const std::string cChaveVenda3_T39 = "35240312345678000195599000040190001253333335";
const std::string cChaveCanc3_T39 = "35240312345678000195599000040190001264444443";

// Copies the lines in list order, so one comparison checks content, count and order, and a failure
// prints both lists.
std::vector<std::string> Linhas_T39(const TStringList& prLista) {
  std::vector<std::string> w;
  for (int i = 0; i < prLista.Count(); ++i) w.push_back(prLista[i]);
  return w;
}

// The cast is unchecked: pass only lists whose objects are TErro. Messages come out in list order,
// so the expected texts must stand in that order too.
std::vector<std::string> Erros_T39(const TStringList& prLista) {
  std::vector<std::string> w;
  for (int i = 0; i < prLista.Count(); ++i) w.push_back(static_cast<TErro*>(prLista.Objects(i))->Descricao);
  return w;
}

// Looks the item up by its number as text and gives nullptr when the coupon lacks it. The tests
// use the result directly, so they ask for items that the fixture holds.
TItem* Item_T39(TCFE* prCFe, const std::string& prNItem) {
  const int i = prCFe->Itens().IndexOf(prNItem);
  return i < 0 ? nullptr : static_cast<TItem*>(prCFe->Itens().Objects(i));
}

// Each test gets a fresh reader, with no coupons, errors or cancelled keys from another test. The
// issuer is set before any file is read because coupons of another CNPJ are refused.
struct LeitorCFe_T39 : public ::testing::Test {
  TCFeExtractorKVT FLeitor;
  void SetUp() override { FLeitor.CNPJEmitente = cCNPJ_T39; }
};

TEST_F(LeitorCFe_T39, ASaleIsReadWithItsItemsTotalsTotalizersAndProducts) {
  ASSERT_TRUE(FLeitor.fAddCFe(cPastaCFe_T39 + "venda.xml"));
  ASSERT_EQ(FLeitor.fCountCFe(), 1);
  // The reader lists a coupon under serial, issue date and key, while fGetCFe finds it by coupon
  // number alone.
  EXPECT_EQ(FLeitor.CFes()[0], "900004019;20240315;" + cChaveVenda_T39);
  TCFE* c = FLeitor.fGetCFe(123);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Situacao, 0);
  EXPECT_EQ(c->ChaveAcesso, cChaveVenda_T39);
  EXPECT_EQ(c->DataEmissao, "20240315");
  EXPECT_EQ(c->NrCaixa, 1);
  EXPECT_EQ(c->NrEquipamentoSAT, "900004019");
  EXPECT_EQ(c->CNPJCPFCli, "12345678901");
  // Item 10 sorts before item 2.
  EXPECT_EQ(Linhas_T39(c->Itens()), (std::vector<std::string>{"1", "10", "11", "12", "2", "3"}));

  TItem* i1 = Item_T39(c, "1");
  EXPECT_DOUBLE_EQ(i1->VL_Desconto, 1.50);  // vDesc 0: vRatDesc
  EXPECT_DOUBLE_EQ(i1->ICMS_Base, 98.50);
  EXPECT_EQ(i1->ICMS_CST, "0/00");
  EXPECT_DOUBLE_EQ(i1->PIS_Aliquota, 1.65);  // 0.0165 on 98.50 with 1.63
  EXPECT_DOUBLE_EQ(i1->Cofins_Aliquota, 7.60);
  TItem* i2 = Item_T39(c, "2");
  EXPECT_DOUBLE_EQ(i2->VL_Desconto, 1.00);  // vDesc given: vRatDesc not added
  EXPECT_DOUBLE_EQ(i2->VL_Acrescimos, 1.00);
  EXPECT_DOUBLE_EQ(i2->ICMS_Base, 100.00);  // 18.01 at 18 % gives 100.06, within 0.08 of 100.00
  EXPECT_DOUBLE_EQ(i2->PIS_Aliquota, 1.65);
  // Here 18.01 at 18 % also gives 100.06, but the net value is 0.14 away, beyond the 0.08
  // tolerance, so the computed base stays.
  TItem* i3 = Item_T39(c, "3");
  EXPECT_DOUBLE_EQ(i3->ICMS_Base, 100.06);  // net 100.20: too far
  EXPECT_EQ(i3->PISCofins_CST, "03");
  EXPECT_DOUBLE_EQ(i3->PIS_AliqQuant, 0.10);
  EXPECT_DOUBLE_EQ(i3->Cofins_BaseQuant, 10.0);
  TItem* i10 = Item_T39(c, "10");
  EXPECT_EQ(i10->ICMS_CST, "");
  EXPECT_DOUBLE_EQ(i10->ISS_Valor, 0.50);
  EXPECT_EQ(i10->ISS_CodServFederal, "07.02");
  EXPECT_EQ(i10->ISS_Tributacao, "N");  // no cNatOp: the tax situation
  TItem* i12 = Item_T39(c, "12");
  EXPECT_EQ(i12->NCM, "10063021");  // the product met first

  // Currency::Parse takes a decimal comma. The total agrees with the three figures below: 317.20 -
  // 2.50 + 1.00 = 315.70.
  EXPECT_EQ(c->Total_CFe, Currency::Parse("315,70"));
  EXPECT_DOUBLE_EQ(c->Total_Mercadorias, 317.20);
  EXPECT_DOUBLE_EQ(c->Total_Desconto, 2.50);
  EXPECT_DOUBLE_EQ(c->Total_Acrescimos, 1.00);
  EXPECT_NEAR(c->Total_ICMS, 53.75, 1e-9);
  // Adds tax by percentage and tax by quantity: 1.63 for item 1, 1.65 for item 2 and 10 units at
  // 0.10 for item 3.
  EXPECT_NEAR(c->Total_PIS, 4.28, 1e-9);
  EXPECT_NEAR(c->Total_ISS, 0.50, 1e-9);

  // A totalizer key is CFOP, CST and ICMS rate joined by $. Items sharing all three are added
  // together, and the sorted keys put the 18 % group at index 0. Item 10, a service without ICMS
  // CST, has no totalizer.
  EXPECT_EQ(Linhas_T39(c->Totalizadores()), (std::vector<std::string>{"5102$0/00$18", "5102$102$0", "5405$0/60$0"}));
  auto* t = static_cast<TTotalizador*>(c->Totalizadores().Objects(0));
  EXPECT_NEAR(t->VL_Operacao, 298.70, 1e-9);
  // The item bases add up to 98.50 + 100.00 + 100.06 = 298.56, yet the totalizer shows 298.70, the
  // sum of the net values, since the wider tolerance of 2.00 applies here.
  EXPECT_NEAR(t->ICMS_Base, 298.70, 1e-9);  // each item's base within 2.00 of its net value
  EXPECT_NEAR(t->ICMS_Valor, 53.75, 1e-9);

  // Six items give five products because a repeated product is kept once, with the data of its
  // first item.
  ASSERT_EQ(FLeitor.Produtos().Count(), 5);
  auto* p1 = static_cast<TProduto*>(FLeitor.Produtos().Objects(FLeitor.Produtos().IndexOf("P1")));
  EXPECT_EQ(p1->Nome, "ARROZ 5KG");
  EXPECT_EQ(p1->Genero, "10");
  EXPECT_EQ(p1->CFOP_MRC, "5102");
  EXPECT_EQ(p1->PISAliquota, Currency::Parse("1,65"));
  auto* p3 = static_cast<TProduto*>(FLeitor.Produtos().Objects(FLeitor.Produtos().IndexOf("P3")));
  // A product taxed by quantity has a zero percentage rate; its rate per unit goes to the separate
  // field below.
  EXPECT_EQ(p3->PISAliquota, Currency());
  EXPECT_EQ(p3->PISAliquotaQuant, Currency::Parse("0,1"));
  auto* p4 = static_cast<TProduto*>(FLeitor.Produtos().Objects(FLeitor.Produtos().IndexOf("P4")));
  EXPECT_EQ(p4->CodServ, "07.02");
  EXPECT_TRUE(FLeitor.ErrosEncontrados().Count() == 0);

  // The coupon's own EFD lines: the item outside every totalizer makes the totals differ.
  auto wLinhas = c->fRetornaEFD_Fiscal_C800("900004019");
  // The writer turns the CST 0/00 into 000, dates into day, month, year, and points into decimal
  // commas.
  EXPECT_EQ(Linhas_T39(*wLinhas),
            (std::vector<std::string>{
                "|C800|59|00|123|15032024|315,70|4,28|19,69|12345678901|900004019|" + cChaveVenda_T39 +
                    "|2,50|317,20|1,00|53,75|0,00|0,00|",
                "|C850|000|5102|18,00|298,70|298,70|53,75||", "|C850|102|5102|0,00|5,00|0,00|0,00||",
                "|C850|060|5405|0,00|2,00|0,00|0,00||"}));
  // The totalizers hold 298.70 + 5.00 + 2.00 = 305.70 against a coupon total of 315.70. The
  // missing 10.00 is service item 10, and the result is a warning beside the complete lines.
  EXPECT_EQ(Erros_T39(c->Erros()),
            (std::vector<std::string>{"[ADVERTÊNCIA] - Total da CF-e não condiz com o total de operação no totalizador."}));
}

// When the sale is already in the reader, its cancellation adds no coupon: the sale itself changes
// to situation 2 and no key is left waiting.
TEST_F(LeitorCFe_T39, ACancellationAfterItsSaleMarksTheSaleCancelled) {
  ASSERT_TRUE(FLeitor.fAddCFe(cPastaCFe_T39 + "venda_e_cancelamento.xml"));
  ASSERT_EQ(FLeitor.fCountCFe(), 1);
  TCFE* c = FLeitor.fGetCFe(123);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Situacao, 2);
  EXPECT_EQ(c->ChaveCanc, cChaveVenda_T39);
  EXPECT_EQ(FLeitor.ChavesCanceladas().Count(), 0);
  EXPECT_EQ(Erros_T39(FLeitor.ErrosEncontrados()), (std::vector<std::string>{"Nota já importada no lote"}));
  // A cancelled coupon gives only its short C800 line.
  auto wLinhas = c->fRetornaEFD_Fiscal_C800("900004019");
  // Empty fields keep their separators, so the serial and the key stay in the same positions as in
  // a full C800.
  EXPECT_EQ(Linhas_T39(*wLinhas),
            (std::vector<std::string>{"|C800|59|02|123||||||900004019|" + cChaveVenda_T39 + "|||||||"}));
  EXPECT_EQ(c->Erros().Count(), 0);
}

TEST_F(LeitorCFe_T39, ACancellationBeforeItsSaleStaysInTheCancelledKeys) {
  ASSERT_TRUE(FLeitor.fAddCFe(cPastaCFe_T39 + "cancelamento_antes.xml"));
  ASSERT_TRUE(FLeitor.fAddCFe(cPastaCFe_T39 + "venda_cancelada_depois.xml"));
  EXPECT_EQ(Linhas_T39(FLeitor.ChavesCanceladas()), (std::vector<std::string>{cChaveVenda3_T39}));
  ASSERT_EQ(FLeitor.fCountCFe(), 2);
  TCFE* wVenda = FLeitor.fGetCFe(125);
  ASSERT_NE(wVenda, nullptr);
  // The sale is still listed as regular although its key is among the cancelled ones. Reading
  // order thus decides between one coupon in situation 2 and two separate coupons.
  EXPECT_EQ(wVenda->Situacao, 0);
  // The cancellation is a cancelled coupon of its own, without items.
  TCFE* wCanc = FLeitor.fGetCFe(126);
  ASSERT_NE(wCanc, nullptr);
  EXPECT_EQ(wCanc->Situacao, 2);
  EXPECT_EQ(wCanc->ChaveAcesso, cChaveCanc3_T39);
  EXPECT_EQ(wCanc->ChaveCanc, cChaveVenda3_T39);
  EXPECT_EQ(wCanc->Total_CFe, Currency::Parse("20"));
  EXPECT_EQ(wCanc->Itens().Count(), 0);
  // Reading the sale again is refused; emptying keeps the cancelled keys.
  ASSERT_TRUE(FLeitor.fAddCFe(cPastaCFe_T39 + "venda_cancelada_depois.xml"));
  // A repeated coupon is refused while fAddCFe still returns true; the unchanged count and
  // UltimoErro show the refusal.
  EXPECT_EQ(FLeitor.fCountCFe(), 2);
  EXPECT_EQ(FLeitor.UltimoErro(), "Nota já importada no lote");
  FLeitor.pLimpaCFe();
  EXPECT_EQ(FLeitor.fCountCFe(), 0);
  EXPECT_EQ(FLeitor.Produtos().Count(), 0);
  EXPECT_EQ(FLeitor.ErrosEncontrados().Count(), 0);
  EXPECT_EQ(FLeitor.ChavesCanceladas().Count(), 1);
}

// The result of fAddCFe tells whether the file could be opened as XML, not whether its coupon was
// accepted. It is false for a missing or malformed file and true for a refused coupon, so a caller
// must also look at the errors.
TEST_F(LeitorCFe_T39, BadFilesBecomeErrorsAndNothingOfARefusedCouponStays) {
  EXPECT_FALSE(FLeitor.fAddCFe(cPastaCFe_T39 + "nao_existe.xml"));
  EXPECT_EQ(FLeitor.UltimoErro(), "Arquivo XML não existe ou não foi encontrado");
  EXPECT_TRUE(FLeitor.fAddCFe(cPastaCFe_T39 + "outro_emitente.xml"));
  EXPECT_EQ(FLeitor.UltimoErro(),
            "CNPJ incorreto (CNPJ Empresa: 12.345.678/0001-95 - CNPJ Arquivo: 98.765.432/0001-98) ");
  EXPECT_TRUE(FLeitor.fAddCFe(cPastaCFe_T39 + "fora_do_formato.xml"));
  EXPECT_EQ(FLeitor.UltimoErro(), "Ocorreu um erro ao ler o arquivo XML: o arquivo está fora do formato esperado.");
  EXPECT_TRUE(FLeitor.fAddCFe(cPastaCFe_T39 + "valor_invalido.xml"));
  // Values in the XML need a decimal point, so 1,00 is refused, unlike in Currency::Parse. The
  // refusal drops the whole coupon and its products.
  EXPECT_EQ(FLeitor.UltimoErro(), "Ocorreu um erro ao ler o arquivo XML: valor inválido em vProd (1,00).");
  EXPECT_EQ(FLeitor.fCountCFe(), 0);
  EXPECT_EQ(FLeitor.Produtos().Count(), 0);
  // A file that is not well-formed XML.
  EXPECT_FALSE(FLeitor.fAddCFe(cPastaCFe_T39 + "../kvt/malformado.xml"));
  EXPECT_EQ(FLeitor.UltimoErro().rfind("Falha ao abrir o arquivo XML", 0), 0u) << FLeitor.UltimoErro();
  EXPECT_EQ(FLeitor.fGetCFe(1), nullptr);
  EXPECT_EQ(FLeitor.UltimoErro(), "Número de CFe não localizado!");
  auto* e = static_cast<TErro*>(FLeitor.ErrosEncontrados().Objects(0));
  EXPECT_EQ(e->Codigo, -1);
  // The limit only warns.
  FLeitor.MaxCFe = 1;
  EXPECT_TRUE(FLeitor.fAddCFe(cPastaCFe_T39 + "venda.xml"));
  // With a limit of 1 the message already appears after the first coupon, and the second is still
  // added.
  EXPECT_EQ(FLeitor.UltimoErro(), "Máximo de arquivos atingido");
  EXPECT_TRUE(FLeitor.fAddCFe(cPastaCFe_T39 + "venda_cancelada_depois.xml"));
  EXPECT_EQ(FLeitor.fCountCFe(), 2);
  TStringList wCFes, wProdutos;
  FLeitor.pPuxaCfeProdutos(&wCFes, &wProdutos);
  EXPECT_EQ(wCFes.Count(), 2);
  // Both lists are filled by the reader. The second sale brings no new product, so the count stays
  // at the five of venda.xml.
  EXPECT_EQ(wProdutos.Count(), 5);
}

// ---- writers ---------------------------------------------------------------------------------------

TEST(EFDCFe_T39, KeyChecksOfACouponGiven) {
  // One coupon as given to the writer, with the warnings expected on it. Avisos is compared in
  // order, and the texts stand alphabetically.
  struct TCaso {
    const char* Nome;
    int Situacao, Numero;
    std::string Chave, Data;
    std::vector<std::string> Avisos;
  };
  // The key is compared piece by piece with the data given: state 35, year and month 2403, issuer,
  // model 59, number 000123 and check digit. A leading CFe is accepted. For 20240415 the month
  // differs, so only the date warning appears; an empty key fails every comparison at once.
  const TCaso wCasos[] = {
      {"a sound coupon", 0, 123, "CFe" + cChaveVenda_T39, "20240315", {}},
      {"a situation of 1", 1, 123, cChaveVenda_T39, "20240315",
       {"[ADVERTÊNCIA] - O campo de situação não possui um valor válido."}},
      {"another month of issue", 0, 123, cChaveVenda_T39, "20240415",
       {"[ADVERTÊNCIA] - Data de emissão contida na chave difere da informada."}},
      {"another coupon number", 0, 124, cChaveVenda_T39, "20240315",
       {"[ADVERTÊNCIA] - Número do CF-e difere da informada."}},
      {"a wrong check digit", 0, 123, cChaveVenda_T39.substr(0, 43) + "0", "20240315",
       {"[ADVERTÊNCIA] - Digito verificador inválido."}},
      {"another state, model and issuer", 0, 123, "41240398765432000198659000040190001231111119", "20240315",
       {"[ADVERTÊNCIA] - CNPJ do emitente difere do CNPJ da empresa.",
        "[ADVERTÊNCIA] - Digito verificador inválido.",
        "[ADVERTÊNCIA] - Modelo contido na chave é diferente de 59.",
        "[ADVERTÊNCIA] - UF informado difere da UF da chave."}},
      {"no key", 0, 123, "CFe", "20240315",
       {"[ADVERTÊNCIA] - CNPJ do emitente difere do CNPJ da empresa.",
        "[ADVERTÊNCIA] - Data de emissão contida na chave difere da informada.",
        "[ADVERTÊNCIA] - Digito verificador inválido.",
        "[ADVERTÊNCIA] - Modelo contido na chave é diferente de 59.",
        "[ADVERTÊNCIA] - Número do CF-e difere da informada.",
        "[ADVERTÊNCIA] - O campo da chave da CF-e difere de 44 campos.",
        "[ADVERTÊNCIA] - O campo da chave da CF-e não foi informado.",
        "[ADVERTÊNCIA] - UF informado difere da UF da chave."}},
  };
  for (const auto& c : wCasos) {
    // A new writer for each case keeps the current coupon free of earlier ones. State and company
    // CNPJ are set first, as the key is compared with them.
    TExportacaoEFDCFe_ICMS w;
    w.UF_IBGE = "35";
    w.CNPJ_Empresa = cCNPJ_T39;
    w.pAdicionaC800(c.Situacao, c.Numero, 10, 0, 0, 0, 10, 0, 0, 0, 0, c.Chave, "", c.Data, "900004019");
    // Even a coupon without a key becomes the current one. No warning about totals is expected,
    // though the coupon has 10 and no totalizer, because totals are compared only on commit.
    ASSERT_NE(w.CFeAtual(), nullptr);
    EXPECT_EQ(Erros_T39(w.CFeAtual()->Erros()), c.Avisos) << c.Nome;
  }
}

TEST(EFDCFe_T39, C800AndC850OfCouponsGiven) {
  TExportacaoEFDCFe_ICMS w;
  w.UF_IBGE = "35";
  w.CNPJ_Empresa = cCNPJ_T39;
  w.pAdicionaC800(0, 123, 110.5, 1.82, 8.4, 1, 100, 11.5, 18, 0.1, 0.2, cChaveVenda_T39, "12.345.678/0001-95",
                  "20240315", "900004019");
  // The point in the CFOP is removed, so 5.102 and 5102 mean the same key.
  w.pAdicionaC850("000", "5.102", 18, 100, 100, 18, 0);
  w.pAdicionaC850("000", "5.102", 18, 10.5, 0, 0, 0);  // same key: added
  w.pAdicionaC850("060", "5405", 0, 0, 0, 0, 7);
  // A cancelled coupon refuses totals; situation 3 writes the short line and still checks its totals.
  w.pAdicionaC800(2, 124, 0, 0, 0, 0, 0, 0, 0, 0, 0, cChaveCanc_T39, "", "20240315", "900004019");
  w.pAdicionaC850("000", "5102", 18, 50, 50, 9, 0);
  // pAdicionaC850 on a cancelled coupon is ignored without an exception.
  EXPECT_EQ(w.CFeAtual()->Totalizadores().Count(), 0);
  w.pAdicionaC800(3, 125, 20, 0, 0, 0, 0, 0, 3.6, 0, 0, cChaveVenda3_T39, "", "20240315", "900004019");
  w.pAdicionaC850("000", "5102", 18, 20, 20, 3.6, 0);
  EXPECT_EQ(w.CFeAtual()->Totalizadores().Count(), 0);
  auto l = w.fCommitC800("900004019");
  // The merged line shows 100 + 10.5 = 110,50 as its value, with base and tax still those of the
  // first call. An observation code of 0 is written as an empty field, 7 as it is.
  EXPECT_EQ(Linhas_T39(*l), (std::vector<std::string>{
                                "|C800|59|00|123|15032024|110,50|1,82|8,40|12345678000195|900004019|" + cChaveVenda_T39 +
                                    "|1,00|100,00|11,50|18,00|0,10|0,20|",
                                "|C850|000|5102|18,00|110,50|100,00|18,00||",
                                "|C850|060|5405|0,00|0,00|0,00|0,00|7|",
                                "|C800|59|02|124||||||900004019|" + cChaveCanc_T39 + "|||||||",
                                "|C800|59|03|125||||||900004019|" + cChaveVenda3_T39 + "|||||||",
                            }));
  // The writer lists its coupons under the plain key, unlike the reader. Coupon 125 expects 20 and
  // ICMS of 3.60 but has no totalizers, hence both total warnings.
  auto* c3 = static_cast<TCFE*>(w.CFes().Objects(w.CFes().IndexOf(cChaveVenda3_T39)));
  EXPECT_EQ(Erros_T39(c3->Erros()),
            (std::vector<std::string>{"[ADVERTÊNCIA] - O campo de situação não possui um valor válido.",
                                      "[ADVERTÊNCIA] - Total da CF-e não condiz com o total de operação no totalizador.",
                                      "[ADVERTÊNCIA] - Total de ICMS não condiz com o total de ICMS no totalizador."}));
}

TEST(EFDCFe_T39, C860AndC890OfTheDaysOfAnEquipment) {
  TExportacaoEFDCFe_ICMS w;
  EXPECT_EQ(w.EquipamentoAtual(), -1);
  // Totals need a current day. Before the first pAdicionaSATDia there is none, shown by -1, and
  // the call throws.
  EXPECT_THROW(w.pAdicionaC890("000", "5102", 18, 1, 1, 0.18, 0), Exception);
  w.pAdicionaSATDia("900004019", "20240316", 10, 20);
  w.pAdicionaC890("0/00", "5102", 18, 100, 100, 18, 5);
  w.pAdicionaSATDia("900004019", "20240315", 1, 5);  // a day without totals: nothing
  w.pAdicionaSATDia("900004019", "20240316", 8, 15);  // widens and makes the day current again
  w.pAdicionaC890("0/00", "5102", 18, 50, 50, 9, 9);  // merged: the first observation stays
  // The 16th is current but stands at position 1, because the 15th, added after it, is placed
  // before it.
  EXPECT_EQ(w.EquipamentoAtual(), 1);
  auto l = w.fCommitC860();
  // The range 10 to 20 joined with 8 to 15 gives 8 to 20. The two totals join as 100 + 50 = 150
  // and 18 + 9 = 27.
  EXPECT_EQ(Linhas_T39(*l), (std::vector<std::string>{"|C860|59|900004019|16032024|8|20|",
                                                      "|C890|000|5102|18,00|150,00|150,00|27,00|5|"}));
}

// A process is written under each day with products that falls within its dates, both ends
// included. PROC1 covers the 15th and the 31st of March but not April 1st; PROC2 starts on the
// 20th and has no end, so it appears on the 31st and in April. Here C890 carries processes,
// whereas in the ICMS writer it carries totals.
TEST(EFDCFe_T39, ProductLinesAndProcessesOfTheContributionsFile) {
  TExportacaoEFDCFe_Contribuicoes w;
  w.pAdicionaProcReferenciado("900004019", "20240301", "20240331", "PROC1", 1);
  w.pAdicionaProcReferenciado("900004019", "20240101", "20240102", "PROC1", 1);  // known: its dates stay
  w.pAdicionaProcReferenciado("900004019", "20240320", "", "PROC2", 9);         // open end
  w.pAdicionaProcReferenciado("111", "20240101", "", "PROC3", 1);               // another equipment

  w.pAdicionaSATDia("900004019", "20240315", 1, 9);
  // After CFOP, product, value and CST come pairs for PIS and COFINS: bases, percentage rates,
  // taxes, quantities and rates per unit. The discount is last.
  w.pAdicionaProdutoDia("5.102", "A", 100, 1, 100, 100, 1.65, 7.6, 1.65, 7.6, 0, 0, 0, 0, 0);
  w.pAdicionaSATDia("900004019", "20240331", 1, 9);
  w.pAdicionaProdutoDia("5102", "B", 10, 3, 0, 0, 0, 0, 1, 4.6, 10, 10, 0, 0, 0);      // CST 03, per unit 0: C880
  w.pAdicionaProdutoDia("5102", "C", 10, 1, 0, 0, 0, 0, 0.5, 2.3, 5, 5, 0.1, 0.46, 1);  // per unit > 0: C880
  w.pAdicionaProdutoDia("5102", "C", 10, 1, 0, 0, 0, 0, 0.5, 2.3, 5, 5, 0.2, 0.99, 0);  // merged: first rates stay
  w.pAdicionaProdutoDia("5102", "D", 30, 1, 30, 30, 1.65, 7.6, 0.5, 2.28, 0, 0, 0, 0, 0);
  w.pAdicionaSATDia("900004019", "20240315", 1, 9);  // back to the 15th
  w.pAdicionaProdutoDia("5102", "E", 5, 1, 5, 5, 1.65, 7.6, 0.08, 0.38, 0, 0, 0, 0, 0);
  w.pAdicionaSATDia("900004019", "20240401", 1, 1);
  w.pAdicionaProdutoDia("5102", "F", 1, 1, 1, 1, 1.65, 7.6, 0.02, 0.08, 0, 0, 0, 0, 0);
  w.pAdicionaSATDia("900004019", "20240402", 1, 1);  // nothing: no C860 and no processes
  auto l = w.fCommitC860();
  // Days come out by date, and within a day C870 lines precede C880. Product C joins its two
  // calls: value 10 + 10, quantity 5 + 5 and PIS 0.5 + 0.5, at the first rate of 0.10.
  EXPECT_EQ(Linhas_T39(*l),
            (std::vector<std::string>{
                "|C860|59|900004019|15032024|1|9|",
                "|C870|A|5102|100,00|0,00|01|100,00|1,6500|1,65|01|100,00|7,6000|7,60||",
                "|C870|E|5102|5,00|0,00|01|5,00|1,6500|0,08|01|5,00|7,6000|0,38||",
                "|C890|PROC1|1|",
                "|C860|59|900004019|31032024|1|9|",
                "|C870|D|5102|30,00|0,00|01|30,00|1,6500|0,50|01|30,00|7,6000|2,28||",
                "|C880|B|5102|10,00|0,00|03|10,00|0,0000|1,00|03|10,00|0,0000|4,60||",
                "|C880|C|5102|20,00|1,00|01|10,00|0,1000|1,00|01|10,00|0,4600|4,60||",
                "|C890|PROC1|1|",
                "|C890|PROC2|9|",
                "|C860|59|900004019|01042024|1|1|",
                "|C870|F|5102|1,00|0,00|01|1,00|1,6500|0,02|01|1,00|7,6000|0,08||",
                "|C890|PROC2|9|",
            }));
}

// With the option on, a product lacking either base is left out, and a day with no product left
// loses its C860 as well.
TEST(EFDCFe_T39, OnlyLinesWithBothBasesWhenAsked) {
  TExportacaoEFDCFe_Contribuicoes w;
  w.SomenteSAIPisCofins = true;
  w.pAdicionaSATDia("1", "20240101", 1, 1);
  w.pAdicionaProdutoDia("5102", "A", 10, 1, 10, 0, 1.65, 7.6, 0.17, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(w.fCommitC860()->Count(), 0);
  // Joins the earlier entry of product A, which now has a COFINS base of 10, so the day gives C860
  // and C870. The first commit did not empty the writer: the day is still current without being
  // named again.
  w.pAdicionaProdutoDia("5102", "A", 10, 1, 10, 10, 1.65, 7.6, 0.17, 0.76, 0, 0, 0, 0, 0);
  EXPECT_EQ(w.fCommitC860()->Count(), 2);
}

}  // namespace
