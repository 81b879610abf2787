// The payroll notes of an entry's withheld INSS and Funrural on a copy of the template database,
// through the managers the host uses: one note per entry and kind, carrying the entry's values and
// under its final key, the same whether the entry is saved (once or again, with several items),
// imported and confirmed, or accounted by the set-based procedures; removed with the entry.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/uUtil_YK.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/installments/uOKA_EMP_TMOVDEDPADRAO.h"
#include "entries/installments/uTTOL_OKA_EMP_TPADRAOINSS.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/Valores.h"

using namespace escrita;

namespace NotasFolhaLancamentoTest_ {

using teste::Moeda;

class NotasFolha : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  int64_t Valor(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }
  std::vector<std::string> Linhas(const std::string& s) {
    std::vector<std::string> w;
    for (const auto& l : Con().ConsultaSQL(s)) {
      std::string r;
      for (const auto& c : l) r += (r.empty() ? "" : "|") + (c.IsNull() ? std::string("null") : c.AsString());
      w.push_back(r);
    }
    return w;
  }
  void SetUp() override {
    for (int e : {7, 8}) {
      SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (" + std::to_string(e) + ", 'Empresa')");
      SQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (" +
          std::to_string(e) + ", 202201, 1)");
      SQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (" + std::to_string(e) +
          ", 202201, 3, 4)");
    }
    SQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) values (1102000, '01')");
    SQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) values (5102000, '01')");
    SQL("insert into OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) values (1933000, '01')");
    // 45: a company; 46: an individual.
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (45, 'Fornecedor', '11.222.333/0001-81')");
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (46, 'Pessoa', '123.456.789-09')");
  }

  // The contribution notes of a company: "key|ref|number|kind|participant|date|value|type".
  std::vector<std::string> NotasCont(int prEmp) {
    return Linhas("select BDCHAVE, BDREFNF, BDNOTAFISCAL, BDTIPONF, BDCODTER, cast(BDDATAEMINF as varchar(10)), "
                  "cast(cast(BDVALNF as numeric(15,2)) as varchar(20)), BDTIPOLAN from HDWF_EMP_TNFCONT where BDCODEMP = " + std::to_string(prEmp) +
                  " order by BDCHAVE");
  }
  // The payroll tables hold exactly the notes of the stored entries: every link names a stored entry
  // and a note, every note this module wrote (kind 100) has its link. One line per offence.
  std::vector<std::string> FalhasFolha() {
    struct {
      const char *Vinculo, *Notas, *Entradas;
    } const wTabelas[] = {{"TOL_OKA_EMP_TENTINSSCONT", "HDWF_EMP_TNFCONT", "OKA_EMP_TMOVENT"},
                          {"TOL_OKA_EMP_TSERINSSCONT", "HDWF_EMP_TNFCONT", "OKA_EMP_TMOVSER"},
                          {"TOL_OKA_EMP_TSAIINSS", "HDWF_EMP_TNOTASFISCAIS", "OKA_EMP_TMOVSAI"},
                          {"TOL_OKA_EMP_TSERINSS", "HDWF_EMP_TNOTASFISCAIS", "OKA_EMP_TMOVSER"},
                          {"TOL_OKA_EMP_TMOVENTRURAL", "HDWF_EMP_TNFPRODRURAL", "OKA_EMP_TMOVENT"}};
    std::vector<std::string> w;
    for (const auto& t : wTabelas) {
      const std::string v = t.Vinculo, n = t.Notas, e = t.Entradas;
      for (const auto& l : Linhas("select l.BDCODEMP || '/' || l.BDCHAVEYK || '->' || l.BDCHAVERH from " + v +
                                  " l where not exists (select 1 from " + e + " e where e.BDCODEMP = l.BDCODEMP and "
                                  "e.BDCHAVE = l.BDCHAVEYK)"))
        w.push_back(v + " without its entry: " + l);
      for (const auto& l : Linhas("select l.BDCODEMP || '/' || l.BDCHAVEYK || '->' || l.BDCHAVERH from " + v +
                                  " l where not exists (select 1 from " + n + " n where n.BDCODEMP = l.BDCODEMP and "
                                  "n.BDCHAVE = l.BDCHAVERH)"))
        w.push_back(v + " without its note: " + l);
    }
    // Provider services of self-employed workers and their links to the items.
    for (const auto& l : Linhas("select l.BDCODEMP || '/' || l.BDCHAVEYK || '->' || l.BDCHAVERH from "
                                "TOL_OKA_EMP_TSERAUTOFOLHA l where not exists (select 1 from OKA_EMP_TMOVSERITENS i "
                                "where i.BDCODEMP = l.BDCODEMP and i.BDCHAVE = l.BDCHAVEYK and i.BDORDEM = "
                                "l.BDORDEMYK) or not exists (select 1 from HDW_BASE_TSERVTERC s where s.BDCODEMP = "
                                "l.BDCODEMP and s.BDCODTER = l.BDCODTERRH and s.BDCODSERV = l.BDCHAVERH)"))
      w.push_back("TOL_OKA_EMP_TSERAUTOFOLHA without its item or service: " + l);
    for (const auto& l : Linhas("select s.BDCODEMP || '/' || s.BDCODTER || '/' || s.BDCODSERV from HDW_BASE_TSERVTERC "
                                "s where s.BDCODTIPO = 100 and not exists (select 1 from TOL_OKA_EMP_TSERAUTOFOLHA l "
                                "where l.BDCODEMP = s.BDCODEMP and l.BDCODTERRH = s.BDCODTER and l.BDCHAVERH = "
                                "s.BDCODSERV)"))
      w.push_back("HDW_BASE_TSERVTERC without a link: " + l);
    for (const char* n : {"HDWF_EMP_TNFCONT", "HDWF_EMP_TNOTASFISCAIS", "HDWF_EMP_TNFPRODRURAL"}) {
      std::string wLinks;
      for (const auto& t : wTabelas)
        if (std::string(t.Notas) == n)
          wLinks += std::string(wLinks.empty() ? "" : " or ") + "exists (select 1 from " + t.Vinculo +
                    " l where l.BDCODEMP = n.BDCODEMP and l.BDCHAVERH = n.BDCHAVE)";
      for (const auto& l : Linhas(std::string("select n.BDCODEMP || '/' || n.BDCHAVE from ") + n +
                                  " n where n.BDTIPOLAN = 100 and not (" + wLinks + ")"))
        w.push_back(std::string(n) + " without a link: " + l);
    }
    return w;
  }
  // The payroll, the books and the link owners agree.
  void Confere(const char* prPasso) {
    SCOPED_TRACE(prPasso);
    EXPECT_EQ(FalhasFolha(), std::vector<std::string>{});
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
  }
  // "key|entry" of the links of a table of a company.
  std::vector<std::string> Vinculos(const char* prTabela, int prEmp) {
    return Linhas(std::string("select BDCHAVERH, BDCHAVEYK from ") + prTabela + " where BDCODEMP = " +
                  std::to_string(prEmp) + " order by BDCHAVERH");
  }
};

// ---- incoming entry saved on the screen -----------------------------------------------------------

class NotasFolhaEntrada : public NotasFolha {
protected:
  TLancamentoEntradaMGR* H = nullptr;
  TLancamentoItemEntradaMGR* I = nullptr;
  TDAOFactory* D = nullptr;

  void SetUp() override {
    NotasFolha::SetUp();
    H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, false);
    H->Append();
    H->SetCODEMP(7);
    H->SetCHAVE(15);
    H->FN("BDCODTER").SetAsInteger(45);
    H->FN("BDNUMDOCINI").SetAsString("123");
    H->FN("BDSERIE").SetAsString("1");
    H->FN("BDVALORNOTA").SetAsCurrency(Moeda("1000"));
    H->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 3, 4));
    H->FN("BDDATAENTRADAENT").SetAsDateTime(EncodeDate(2024, 3, 5));
    H->FN("BDCONDPGTO").SetAsInteger(0);
    H->Post();
    // The INSS the screen records for the entry: 110.00 withheld and 5.00 of a special retirement.
    D = H->GetAggregate("TOKA_EMP_TMOVENTDEDMGR");
    ASSERT_NE(D, nullptr);
    D->CommandText("select * from OKA_EMP_TMOVENTDED where BDCODEMP = 7 and BDCHAVE = 15");
    Deducao("110", "5");
    I = TLancamentoItemEntradaMGR::CreateMgr(H, true, false);
    I->SetDataLan(EncodeDate(2024, 3, 5));
    I->CommandText("select * from OKA_EMP_TMOVENTITENS where BDCODEMP = 7 and BDCHAVE = 15 order by BDORDEM");
  }
  void Deducao(const char* prINSS, const char* prApos15) {
    if (D->IsEmpty()) {
      D->Append();
      D->FN("BDCODEMP").SetAsInteger(7);
      D->FN("BDCHAVE").SetAsInteger(15);
    } else {
      D->Edit();
    }
    D->FN("BDRETINSS").SetAsCurrency(Moeda(prINSS));
    D->FN("BDVLRAPOS15").SetAsCurrency(Moeda(prApos15));
    D->Post();
  }
  // The same document imported again: staged under a provisional key with INSS prINSS, given the
  // stored entry's key by the review, then confirmed.
  void ImportaDeNovo(const char* prINSS) {
    auto* H2 = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true);
    auto* I2 = TLancamentoItemEntradaMGR::CreateMgr(H2, true, true);
    I2->SetDataLan(EncodeDate(2024, 3, 5));
    H2->SetDescricaoTreeViewImportacao("Lançamentos de entrada");
    H2->Append();
    H2->SetCODEMP(7);
    H2->SetCHAVE(-1);
    H2->FN("BDCODTER").SetAsInteger(45);
    H2->FN("BDCNPJ").SetAsString("11.222.333/0001-81");
    H2->FN("BDNUMDOCINI").SetAsString("123");
    H2->FN("BDVALORNOTA").SetAsCurrency(Moeda("1000"));
    H2->FN("BDDATAENTRADAENT").SetAsDateTime(EncodeDate(2024, 3, 5));
    H2->Post();
    TDAOFactory* D2 = H2->GetAggregate("TOKA_EMP_TMOVENTDEDMGR");
    D2->Append();
    D2->FN("BDCODEMP").SetAsInteger(7);
    D2->FN("BDCHAVE").SetAsInteger(-1);
    D2->FN("BDRETINSS").SetAsCurrency(Moeda(prINSS));
    D2->Post();
    for (int wOrdem : {1, 2}) {
      I2->Append();
      I2->SetCODEMP(7);
      I2->SetCHAVE(-1);
      I2->SetORDEM(wOrdem);
      I2->FN("BDCODNAT").SetAsString("1102000");
      I2->SetVLRCONTAB(Moeda("500"));
      I2->Post();
      I2->pLancRetInss(nullptr, D2);
    }
    H2->AddChaveImportacao("-1", 15);
    H2->Edit();
    H2->SetCHAVE(15);
    H2->Post();
    TLancamentoItemPadraoMGR::SetChaveLancamentoOnLineImportacao(FDono.get(), {H2});
    I2->GravaFolhaImportacao();
  }
  void NovoItem(int prOrdem, const char* prValor) {
    I->Append();
    I->SetCODEMP(7);
    I->SetCHAVE(15);
    I->SetORDEM(prOrdem);
    I->FN("BDCODNAT").SetAsString("1102000");
    I->SetVLRCONTAB(Moeda(prValor));
    I->Post();
  }
};

TEST_F(NotasFolhaEntrada, OneCompleteNotePerEntryWhateverItsItemsAndASecondSaveRewritesIt) {
  NovoItem(1, "600");
  // The second item's save posts the first again: still one note, with the whole INSS, linked.
  NovoItem(2, "400");
  const auto wNotas = NotasCont(7);
  ASSERT_EQ(wNotas.size(), 1u);
  const std::string wChave = wNotas[0].substr(0, wNotas[0].find('|'));
  EXPECT_EQ(wNotas[0], wChave + "|202403|123|0|45|2024-03-05|115.00|100");
  EXPECT_EQ(Vinculos("TOL_OKA_EMP_TENTINSSCONT", 7), (std::vector<std::string>{wChave + "|15"}));
  Confere("save");

  // Saved again with another INSS: the same note, rewritten.
  Deducao("120", "0");
  I->Edit();
  I->SetVLRCONTAB(Moeda("650"));
  I->Post();
  EXPECT_EQ(NotasCont(7), (std::vector<std::string>{wChave + "|202403|123|0|45|2024-03-05|120.00|100"}));
  EXPECT_EQ(Vinculos("TOL_OKA_EMP_TENTINSSCONT", 7), (std::vector<std::string>{wChave + "|15"}));
  Confere("save again");

  // The set-based accounting of the same entry (a re-accounting run) writes the same note, once.
  SQL("insert into TMP_OKA_EMP_TMOVENT_TEMP (BDSESSAO, BDCODEMP, BDCHAVE) values (91, 7, 15)");
  SQL("insert into TMP_OKA_EMP_TMOVENTRET_TEMP (BDSESSAO, BDCODEMP, BDCHAVE) values (91, 7, 15)");
  for (int i = 0; i < 2; ++i) {
    const std::string wScript = GetIntegracaoFolhaTNFCONT("ENT", nullptr, 91);
    ASSERT_FALSE(wScript.empty());
    SQL(wScript);
    EXPECT_EQ(NotasCont(7), (std::vector<std::string>{wChave + "|202403|123|0|45|2024-03-05|120.00|100"})) << i;
    EXPECT_EQ(Vinculos("TOL_OKA_EMP_TENTINSSCONT", 7), (std::vector<std::string>{wChave + "|15"})) << i;
    Confere("set-based run");
  }

  // The same document imported again and confirmed: its note replaces the stored one, under its key.
  ImportaDeNovo("130");
  EXPECT_EQ(NotasCont(7), (std::vector<std::string>{wChave + "|202403|123|0|45|2024-03-05|130.00|100"}));
  EXPECT_EQ(Vinculos("TOL_OKA_EMP_TENTINSSCONT", 7), (std::vector<std::string>{wChave + "|15"}));
  Confere("imported again and confirmed");

  // No INSS withheld any more: the note goes with its link.
  Deducao("0", "0");
  I->Edit();
  I->SetVLRCONTAB(Moeda("600"));
  I->Post();
  EXPECT_TRUE(NotasCont(7).empty());
  EXPECT_TRUE(Vinculos("TOL_OKA_EMP_TENTINSSCONT", 7).empty());
  Confere("saved without INSS");
  // Deleted on the screen.
  I->Edit();
  I->SetVLRCONTAB(Moeda("600"));
  I->Post();
  Deducao("90", "0");
  I->Edit();
  I->SetVLRCONTAB(Moeda("610"));
  I->Post();
  ASSERT_EQ(NotasCont(7).size(), 1u);
  H->Delete();
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDCODEMP = 7"), 0);
  EXPECT_TRUE(NotasCont(7).empty());
  Confere("deleted");
}

TEST_F(NotasFolhaEntrada, DeletingTheEntryRemovesItsNoteButNotAnotherEntrysOrAPaidOne) {
  NovoItem(1, "1000");
  ASSERT_EQ(NotasCont(7).size(), 1u);
  // Another company's entry of the same key, and a paid note of another entry of company 7.
  SQL("insert into HDWF_EMP_TNFCONT (BDCODEMP, BDCHAVE, BDTIPOLAN) values (8, 900001, 100)");
  SQL("insert into TOL_OKA_EMP_TENTINSSCONT (BDCODEMP, BDCHAVEYK, BDCHAVERH) values (8, 15, 900001)");
  SQL("insert into HDWF_EMP_TNFCONT (BDCODEMP, BDCHAVE, BDTIPOLAN) values (7, 900002, 100)");
  SQL("insert into HDWF_EMP_DARF_TNFCONT (BDCODEMP, BDCHAVEDARF, BDCHAVENFCONT) values (7, 1, 900002)");
  SQL("insert into TOL_OKA_EMP_TENTINSSCONT (BDCODEMP, BDCHAVEYK, BDCHAVERH) values (7, 16, 900002)");
  SQL("insert into OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE) values (7, 16)");
  SQL("delete from OKA_EMP_TMOVENT where BDCODEMP = 7 and BDCHAVE = 15");
  SQL("delete from OKA_EMP_TMOVENT where BDCODEMP = 7 and BDCHAVE = 16");
  EXPECT_EQ(Linhas("select BDCHAVE from HDWF_EMP_TNFCONT where BDCODEMP = 7"),
            (std::vector<std::string>{"900002"}));
  EXPECT_TRUE(Vinculos("TOL_OKA_EMP_TENTINSSCONT", 7).empty());
  EXPECT_EQ(Vinculos("TOL_OKA_EMP_TENTINSSCONT", 8), (std::vector<std::string>{"900001|15"}));
  EXPECT_EQ(NotasCont(8).size(), 1u);
}

TEST_F(NotasFolhaEntrada, FunruralNoteOfTheSaveIsTheOneTheSetBasedRunWritesAgain) {
  // The rural-producer rates and values the screen records, saved with the entry.
  auto* F = H->GetOKA_EMP_TMOVENTFUNRURAL();
  ASSERT_NE(F, nullptr);
  F->CommandText("select * from OKA_EMP_TMOVENTFUNRURAL where BDCODEMP = 7 and BDCHAVE = 15");
  F->Append();
  F->FN("BDCODEMP").SetAsInteger(7);
  F->FN("BDCHAVE").SetAsInteger(15);
  F->FN("BDALIQFUNRURAL").SetAsCurrency(Moeda("1.2"));
  F->FN("BDVLRFUNRURAL").SetAsCurrency(Moeda("12"));
  F->FN("BDALIQFPAS").SetAsCurrency(Moeda("0.2"));
  F->FN("BDVLRFPAS").SetAsCurrency(Moeda("2"));
  F->FN("BDALIQGILRAT").SetAsCurrency(Moeda("0.1"));
  F->FN("BDVLRGILRAT").SetAsCurrency(Moeda("1"));
  F->FN("BDCODAQUIRUR").SetAsInteger(3);
  F->Post();
  H->Edit();
  H->FN("BDVALORNOTA").SetAsCurrency(Moeda("1200"));
  H->Post();
  const std::string wNota =
      "select BDREFNF, BDNOTAFISCAL, BDTIPONF, cast(cast(BDPERCFPASNF as numeric(15,2)) as varchar(20)), "
      "cast(cast(BDVALNF as numeric(15,2)) as varchar(20)), cast(cast(BDPERCTERC as numeric(15,2)) as varchar(20)), "
      "BDCODTER, BDSERIENF, cast(BDEMISSAONF as varchar(10)), BDTIPOLAN, cast(cast(BDPERCRAT as numeric(15,2)) as "
      "varchar(20)), BDCODAQUIRUR from HDWF_EMP_TNFPRODRURAL where BDCODEMP = 7";
  const std::vector<std::string> wEsperada{"202403|123|1|1.20|1200.00|0.20|45|1|2024-03-05|100|0.10|3"};
  ASSERT_EQ(Linhas(wNota), wEsperada);
  const auto wVinculo = Linhas("select BDCHAVERH from TOL_OKA_EMP_TMOVENTRURAL where BDCODEMP = 7 and BDCHAVEYK = 15");
  ASSERT_EQ(wVinculo.size(), 1u);

  // The set-based run of the entry, twice: the same note, complete, under the same key, once.
  SQL("insert into TMP_OKA_TMOVENTFUNRURAL_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDALIQFUNRURAL, BDVLRFUNRURAL, "
      "BDALIQFPAS, BDVLRFPAS, BDALIQGILRAT, BDVLRGILRAT, BDCODAQUIRUR) select 92, BDCODEMP, BDCHAVE, BDALIQFUNRURAL, "
      "BDVLRFUNRURAL, BDALIQFPAS, BDVLRFPAS, BDALIQGILRAT, BDVLRGILRAT, BDCODAQUIRUR from OKA_EMP_TMOVENTFUNRURAL");
  for (int i = 0; i < 2; ++i) {
    const std::string wScript = GetIntegracaoFolha(nullptr, 92, false);
    ASSERT_FALSE(wScript.empty());
    SQL(wScript);
    EXPECT_EQ(Linhas(wNota), wEsperada) << i;
    EXPECT_EQ(Linhas("select BDCHAVERH from TOL_OKA_EMP_TMOVENTRURAL where BDCODEMP = 7"), wVinculo) << i;
    EXPECT_EQ(Linhas("select BDCHAVE from HDWF_EMP_TNFPRODRURAL where BDCODEMP = 7"), wVinculo) << i;
    Confere("set-based run");
  }
  // Deleting the entry takes the note and its link.
  SQL("delete from OKA_EMP_TMOVENT where BDCODEMP = 7 and BDCHAVE = 15");
  EXPECT_TRUE(Linhas(wNota).empty());
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TMOVENTRURAL"), 0);
  Confere("deleted");
}

// ---- incoming entry imported and confirmed ----------------------------------------------------------

TEST_F(NotasFolha, ImportStagesOneNotePerEntryAndTheConfirmationGivesItsLinkTheFinalKey) {
  auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true);
  auto* I = TLancamentoItemEntradaMGR::CreateMgr(H, true, true);
  // The managers an import's item manager creates for itself, where the confirmation reads them.
  ASSERT_GE(I->FListaDAOOnLine.size(), 10u);
  EXPECT_TRUE(I->FListaDAOOnLine[8]->InheritsFrom("TLancamentoNFCont"));
  EXPECT_TRUE(I->FListaDAOOnLine[9]->InheritsFrom("TTOL_OKA_EMP_TENTINSSCONTMGR"));
  // The review's mark of the entries it sets aside, on the item rows.
  I->CommandText("select first 0 i.*, cast(null as varchar(5)) as BDINCONSISTENTE from OKA_EMP_TMOVENTITENS i");
  I->SetDataLan(EncodeDate(2024, 3, 5));
  H->SetDescricaoTreeViewImportacao("Lançamentos de entrada");
  H->Append();
  H->SetCODEMP(7);
  H->SetCHAVE(-15);
  H->FN("BDCODTER").SetAsInteger(45);
  H->FN("BDCNPJ").SetAsString("11.222.333/0001-81");
  H->FN("BDNUMDOCINI").SetAsString("77");
  H->FN("BDVALORNOTA").SetAsCurrency(Moeda("500"));
  H->FN("BDDATAENTRADAENT").SetAsDateTime(EncodeDate(2024, 3, 5));
  H->Post();
  TDAOFactory* D = H->GetAggregate("TOKA_EMP_TMOVENTDEDMGR");
  ASSERT_NE(D, nullptr);
  D->Append();
  D->FN("BDCODEMP").SetAsInteger(7);
  D->FN("BDCHAVE").SetAsInteger(-15);
  D->FN("BDRETINSS").SetAsCurrency(Moeda("55"));
  D->Post();
  for (int wOrdem : {1, 2}) {
    I->Append();
    I->SetCODEMP(7);
    I->SetCHAVE(-15);
    I->SetORDEM(wOrdem);
    I->FN("BDCODNAT").SetAsString("1102000");
    I->SetVLRCONTAB(Moeda("250"));
    I->Post();
    // The payroll step of the item's check (a company's INSS withheld).
    I->pLancRetInss(nullptr, D);
  }
  TDAOFactory* N = I->FListaDAOOnLine[8];
  TDAOFactory* V = I->FListaDAOOnLine[9];
  ASSERT_EQ(N->RecordCount(), 1);
  ASSERT_EQ(V->RecordCount(), 1);
  // A second document of the import, which the review sets aside: its staged note goes.
  H->Append();
  H->SetCODEMP(7);
  H->SetCHAVE(-16);
  H->FN("BDCODTER").SetAsInteger(45);
  H->FN("BDCNPJ").SetAsString("11.222.333/0001-81");
  H->FN("BDNUMDOCINI").SetAsString("78");
  H->FN("BDVALORNOTA").SetAsCurrency(Moeda("300"));
  H->FN("BDDATAENTRADAENT").SetAsDateTime(EncodeDate(2024, 3, 6));
  H->Post();
  D->Append();
  D->FN("BDCODEMP").SetAsInteger(7);
  D->FN("BDCHAVE").SetAsInteger(-16);
  D->FN("BDRETINSS").SetAsCurrency(Moeda("33"));
  D->Post();
  I->Append();
  I->SetCODEMP(7);
  I->SetCHAVE(-16);
  I->SetORDEM(1);
  I->FN("BDCODNAT").SetAsString("1102000");
  I->SetVLRCONTAB(Moeda("300"));
  I->Post();
  I->pLancRetInss(nullptr, D);
  ASSERT_EQ(N->RecordCount(), 2);
  I->Edit();
  I->FN("BDINCONSISTENTE").SetAsString("1");
  I->Post();
  I->ExcluiLancOnLineInconsistente();
  ASSERT_EQ(N->RecordCount(), 1);
  ASSERT_EQ(V->RecordCount(), 1);
  ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(7), Variant(-15)}));
  // The review gives the entry its server key; the confirmation re-keys the staged link.
  H->AddChaveImportacao("-15", 501);
  ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(7), Variant(-15)}));
  H->Edit();
  H->SetCHAVE(501);
  H->Post();
  TLancamentoItemPadraoMGR::SetChaveLancamentoOnLineImportacao(FDono.get(), {H});
  V->First();
  EXPECT_EQ(V->FN("BDCHAVEYK").AsInteger(), 501);
  I->GravaFolhaImportacao();
  EXPECT_EQ(N->RecordCount(), 0);
  const auto wNotas = NotasCont(7);
  ASSERT_EQ(wNotas.size(), 1u);
  const std::string wChave = wNotas[0].substr(0, wNotas[0].find('|'));
  EXPECT_EQ(wNotas[0], wChave + "|202403|77|0|45|2024-03-05|55.00|100");
  EXPECT_EQ(Vinculos("TOL_OKA_EMP_TENTINSSCONT", 7), (std::vector<std::string>{wChave + "|501"}));
  // The entry itself, confirmed with them.
  H->CommitRetanning();
  Confere("confirmed");
}

// ---- service entries: the staged payroll rows where the confirmation re-keys them -------------------

TEST_F(NotasFolha, ServiceImportKeepsItsPayrollRowsInTheOnlineList) {
  auto* S = TLancamentoItemServicoMGR::CreateMgr(FDono.get(), true, true);
  ASSERT_GE(S->FListaDAOOnLine.size(), 11u);
  const std::vector<std::pair<size_t, const char*>> wPosicoes{
      {6, "THDWF_EMP_TNOTASFISCAISMGR"}, {7, "TTOL_OKA_EMP_TSERINSSMGR"},
      {8, "TLancamentoNFCont"}, {9, "TTOL_OKA_EMP_TSERINSSCONTMGR"}};
  for (const auto& [i, wClasse] : wPosicoes) {
    ASSERT_NE(S->FListaDAOOnLine[i], nullptr) << i;
    EXPECT_TRUE(S->FListaDAOOnLine[i]->InheritsFrom(wClasse)) << i;
  }
  EXPECT_EQ(S->FListaDAOOnLine[4], S->GetLancamentoServicoTerc());
  EXPECT_EQ(S->FListaDAOOnLine[5], S->GetTOL_OKA_EMP_TSERAUTOFOLHA());
  // A provider service and its link staged under the entry's provisional key follow its final key.
  TDAOFactory* wServ = S->FListaDAOOnLine[4];
  TDAOFactory* wLink = S->FListaDAOOnLine[5];
  wServ->Append();
  wServ->FN("BDCODEMP").SetAsInteger(7);
  wServ->FN("BDCODTER").SetAsInteger(46);
  wServ->FN("BDCODSERV").SetAsInteger(3001);
  wServ->Post();
  wLink->Append();
  wLink->FN("BDCODEMP").SetAsInteger(7);
  wLink->FN("BDCHAVEYK").SetAsInteger(-15);
  wLink->FN("BDORDEMYK").SetAsInteger(1);
  wLink->FN("BDCODTERRH").SetAsInteger(46);
  wLink->FN("BDCHAVERH").SetAsInteger(3001);
  wLink->Post();
  // A second provider service whose entry the review did not keep.
  wServ->Append();
  wServ->FN("BDCODEMP").SetAsInteger(7);
  wServ->FN("BDCODTER").SetAsInteger(46);
  wServ->FN("BDCODSERV").SetAsInteger(3002);
  wServ->Post();
  wLink->Append();
  wLink->FN("BDCODEMP").SetAsInteger(7);
  wLink->FN("BDCHAVEYK").SetAsInteger(-16);
  wLink->FN("BDORDEMYK").SetAsInteger(1);
  wLink->FN("BDCODTERRH").SetAsInteger(46);
  wLink->FN("BDCHAVERH").SetAsInteger(3002);
  wLink->Post();
  // The item row follows its entry's key (the review re-keys the rows under the entry); the staged
  // payroll rows keep the provisional key until the confirmation.
  S->Append();
  S->FN("BDCODEMP").SetAsInteger(7);
  S->FN("BDCHAVE").SetAsInteger(601);
  S->FN("BDORDEM").SetAsInteger(1);
  S->Post();
  auto* C = TDAOFactory::Create(FDono.get(), "dmYKEmpresaCadastro", "tbMovimentoServico", "OKA_EMP_TMOVSER", 0,
                                tpIntegracao, "");
  C->CommandText("select first 0 * from OKA_EMP_TMOVSER");
  C->SetDescricaoTreeViewImportacao("Lançamentos de serviço");
  C->Append();
  C->FN("BDCODEMP").SetAsInteger(7);
  C->FN("BDCHAVE").SetAsInteger(601);
  C->FN("BDCODTER").SetAsInteger(46);
  C->Post();
  C->AddChaveImportacao("-15", 601);
  C->AddAggregateDAO(S);
  auto* P = TDAOFactory::Create(FDono.get(), "dmYKCadastro", "tbTTERCEIRO", "TTERCEIRO", 0, tpTable, "");
  P->SetDescricaoTreeViewImportacao("PARTICIPANTES");
  P->AddChaveImportacao("99", 999);
  TLancamentoItemPadraoMGR::SetChaveLancamentoOnLineImportacao(FDono.get(), {P, C});
  wLink->First();
  EXPECT_EQ(wLink->FN("BDCHAVEYK").AsInteger(), 601);
  EXPECT_TRUE(wLink->FN("BDINCONSISTENTE").IsNull());
  wServ->First();
  EXPECT_TRUE(wServ->FN("BDINCONSISTENTE").IsNull());
  // Confirmed: the entry with its item, then its payroll rows; the orphaned service stays out.
  C->CommitRetanning();
  S->GravaFolhaImportacao();
  EXPECT_EQ(Linhas("select BDCODTER, BDCODSERV from HDW_BASE_TSERVTERC where BDCODEMP = 7"),
            (std::vector<std::string>{"46|3001"}));
  EXPECT_EQ(Linhas("select BDCHAVEYK, BDORDEMYK, BDCODTERRH, BDCHAVERH from TOL_OKA_EMP_TSERAUTOFOLHA where "
                   "BDCODEMP = 7"),
            (std::vector<std::string>{"601|1|46|3001"}));
  Confere("confirmed");
  // Deleting the entry takes its provider service and link.
  SQL("delete from OKA_EMP_TMOVSERITENS where BDCODEMP = 7 and BDCHAVE = 601");
  SQL("delete from OKA_EMP_TMOVSER where BDCODEMP = 7 and BDCHAVE = 601");
  EXPECT_EQ(Valor("select count(*) from HDW_BASE_TSERVTERC"), 0);
  EXPECT_EQ(Valor("select count(*) from TOL_OKA_EMP_TSERAUTOFOLHA"), 0);
  Confere("deleted");
}

// ---- exits: the payroll INSS note before 202301 --------------------------------------------------

TEST_F(NotasFolha, ExitSavedBefore202301GetsItsInssNoteAndTheBulkCommitKeepsOne) {
  auto* H = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true);
  H->Append();
  H->SetCODEMP(7);
  H->SetCHAVE(25);
  H->FN("BDCODTER").SetAsInteger(45);
  H->FN("BDNUMDOCINI").SetAsString("9");
  H->FN("BDVALORNOTA").SetAsCurrency(Moeda("1000"));
  H->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2022, 6, 10));
  H->FN("BDDATASAIDA").SetAsDateTime(EncodeDate(2022, 6, 10));
  H->FN("BDCONDPGTO").SetAsInteger(0);
  H->Post();
  TDAOFactory* D = H->GetAggregate("TOKA_EMP_TMOVSAIDEDMGR");
  ASSERT_NE(D, nullptr);
  D->CommandText("select * from OKA_EMP_TMOVSAIDED where BDCODEMP = 7 and BDCHAVE = 25");
  D->Append();
  D->FN("BDCODEMP").SetAsInteger(7);
  D->FN("BDCHAVE").SetAsInteger(25);
  D->FN("BDRETINSS").SetAsCurrency(Moeda("88"));
  D->FN("BDVLRMATERIAIS").SetAsCurrency(Moeda("200"));
  D->Post();
  auto* I = TLancamentoItemSaidaMGR::CreateMgr(H, true, false);
  I->SetDataLan(EncodeDate(2022, 6, 10));
  I->CommandText("select * from OKA_EMP_TMOVSAIITENS where BDCODEMP = 7 and BDCHAVE = 25 order by BDORDEM");
  I->Append();
  I->SetCODEMP(7);
  I->SetCHAVE(25);
  I->SetORDEM(1);
  I->FN("BDCODNAT").SetAsString("5102000");
  I->SetVLRCONTAB(Moeda("1000"));
  I->Post();
  const std::string wNota =
      "select BDCHAVE, BDREFNF, BDNOTAFISCAL, BDCODTER, cast(BDDATAEMINF as varchar(10)), cast(cast(BDVALNF as "
      "numeric(15,2)) as varchar(20)), cast(cast(BDVALDESCNF as numeric(15,2)) as varchar(20)), "
      "cast(cast(BDPERCRETENCAONF as numeric(15,2)) as varchar(20)), BDTIPOLAN from "
      "HDWF_EMP_TNOTASFISCAIS where BDCODEMP = 7";
  const auto wNotas = Linhas(wNota);
  ASSERT_EQ(wNotas.size(), 1u);
  const std::string wChave = wNotas[0].substr(0, wNotas[0].find('|'));
  EXPECT_EQ(wNotas[0], wChave + "|202206|9|45|2022-06-10|800.00|88.00|11.00|100");
  EXPECT_EQ(Vinculos("TOL_OKA_EMP_TSAIINSS", 7), (std::vector<std::string>{wChave + "|25"}));
  Confere("save");

  // The bulk import's commit of the same exit, run twice (the exit imported again): still one note
  // and one link, with the same values.
  for (int i = 0; i < 2; ++i) {
    const int wFim = static_cast<int>(Valor("select gen_id(GEN_CHAVE_HDWF_EMP_TNOTASFISCAIS, 1) from rdb$database"));
    {
      // The commit's list of the exits it wrote lives for its transaction.
      TEscopoTransacao t(Con());
      SQL("insert into TMP_COMMIT_IMP_SAIDA (BDSESSAO, BDCODEMP, BDCHAVESESSAO, BDCHAVE) values (93, 7, -25, 25)");
      SQL("execute procedure SP_LANCA_INTEGRACAO_FOLHA(93, 0, " + std::to_string(wFim) + ")");
      t.Commit();
    }
    EXPECT_EQ(Linhas(wNota), wNotas) << i;
    EXPECT_EQ(Vinculos("TOL_OKA_EMP_TSAIINSS", 7), (std::vector<std::string>{wChave + "|25"})) << i;
    Confere("bulk commit");
  }
  // The same exit imported again through the item managers and confirmed: one note, its key.
  {
    auto* H2 = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true, true);
    auto* I2 = TLancamentoItemSaidaMGR::CreateMgr(H2, true, true);
    I2->SetDataLan(EncodeDate(2022, 6, 10));
    H2->SetDescricaoTreeViewImportacao("Lançamentos de saída");
    H2->Append();
    H2->SetCODEMP(7);
    H2->SetCHAVE(-25);
    H2->FN("BDCODTER").SetAsInteger(45);
    H2->FN("BDNUMDOCINI").SetAsString("9");
    H2->FN("BDVALORNOTA").SetAsCurrency(Moeda("1000"));
    H2->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2022, 6, 10));
    H2->FN("BDLANCAINSSEMPOBRA").SetAsString("TRUE");
    H2->Post();
    TDAOFactory* D2 = H2->GetAggregate("TOKA_EMP_TMOVSAIDEDMGR");
    ASSERT_NE(D2, nullptr);
    D2->Append();
    D2->FN("BDCODEMP").SetAsInteger(7);
    D2->FN("BDCHAVE").SetAsInteger(-25);
    D2->FN("BDRETINSS").SetAsCurrency(Moeda("99"));
    D2->FN("BDVLRMATERIAIS").SetAsCurrency(Moeda("100"));
    D2->Post();
    I2->Append();
    I2->SetCODEMP(7);
    I2->SetCHAVE(-25);
    I2->SetORDEM(1);
    I2->FN("BDCODNAT").SetAsString("5102000");
    I2->SetVLRCONTAB(Moeda("1000"));
    I2->Post();
    I2->pLancRetInss(nullptr, D2);
    ASSERT_EQ(I2->FListaDAOOnLine[4]->RecordCount(), 1);
    H2->AddChaveImportacao("-25", 25);
    H2->Edit();
    H2->SetCHAVE(25);
    H2->Post();
    TLancamentoItemPadraoMGR::SetChaveLancamentoOnLineImportacao(FDono.get(), {H2});
    I2->GravaFolhaImportacao();
    EXPECT_EQ(Linhas(wNota), (std::vector<std::string>{wChave + "|202206|9|45|2022-06-10|900.00|99.00|11.00|100"}));
    EXPECT_EQ(Vinculos("TOL_OKA_EMP_TSAIINSS", 7), (std::vector<std::string>{wChave + "|25"}));
    Confere("imported again and confirmed");
  }
  // The INSS taken off and the exit imported again in bulk: its note and link go; then, without INSS
  // and without a link, the commit writes nothing for it.
  SQL("update OKA_EMP_TMOVSAIDED set BDRETINSS = 0 where BDCODEMP = 7 and BDCHAVE = 25");
  for (int i = 0; i < 2; ++i) {
    const int wFim = static_cast<int>(Valor("select gen_id(GEN_CHAVE_HDWF_EMP_TNOTASFISCAIS, 1) from rdb$database"));
    TEscopoTransacao t(Con());
    SQL("insert into TMP_COMMIT_IMP_SAIDA (BDSESSAO, BDCODEMP, BDCHAVESESSAO, BDCHAVE) values (94, 7, -25, 25)");
    SQL("execute procedure SP_LANCA_INTEGRACAO_FOLHA(94, 0, " + std::to_string(wFim) + ")");
    t.Commit();
    EXPECT_TRUE(Linhas(wNota).empty()) << i;
    EXPECT_TRUE(Vinculos("TOL_OKA_EMP_TSAIINSS", 7).empty()) << i;
    Confere("bulk commit without INSS");
  }
  SQL("delete from OKA_EMP_TMOVSAIITENS where BDCODEMP = 7 and BDCHAVE = 25");
  SQL("delete from OKA_EMP_TMOVSAI where BDCODEMP = 7 and BDCHAVE = 25");
  EXPECT_TRUE(Linhas(wNota).empty());
  EXPECT_TRUE(Vinculos("TOL_OKA_EMP_TSAIINSS", 7).empty());
  Confere("deleted");
}

TEST_F(NotasFolha, ExitImportKeepsItsInssNotesWhereTheConfirmationReKeysThem) {
  auto* I = TLancamentoItemSaidaMGR::CreateMgr(FDono.get(), true, true);
  ASSERT_GE(I->FListaDAOOnLine.size(), 5u);
  EXPECT_TRUE(I->FListaDAOOnLine[3]->InheritsFrom("THDWF_EMP_TNOTASFISCAISMGR"));
  EXPECT_TRUE(I->FListaDAOOnLine[4]->InheritsFrom("TTOL_OKA_EMP_TSAIINSSMGR"));
  EXPECT_EQ(I->FListaDAOOnLine[4], I->GetTOL_OKA_EMP_TPADRAOINSSMGR());
  // A screen's item manager has them too, unopened, for the statements of its save.
  auto* T = TLancamentoItemSaidaMGR::CreateMgr(FDono.get(), true, false);
  ASSERT_NE(T->GetTOL_OKA_EMP_TPADRAOINSSMGR(), nullptr);
  EXPECT_EQ(T->GetTOL_OKA_EMP_TPADRAOINSSMGR()->GetTableNamePhysicist(), "TOL_OKA_EMP_TSAIINSS");
}

TEST_F(NotasFolha, ServiceTakenFromACompanySavedWithTwoItemsHasOneContributionNote) {
  auto* H = TLancamentoServicoMGR::CreateMgr(FDono.get(), true);
  H->Append();
  H->FN("BDCODEMP").SetAsInteger(7);
  H->FN("BDCHAVE").SetAsInteger(35);
  H->FN("BDTIPLAN").SetAsInteger(1);
  H->FN("BDCODTER").SetAsInteger(45);
  H->FN("BDNUMDOCINI").SetAsString("4");
  H->FN("BDVALORNOTA").SetAsCurrency(Moeda("2000"));
  H->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 4, 2));
  H->FN("BDDT_EXE_SERV").SetAsDateTime(EncodeDate(2024, 4, 2));
  H->Post();
  TDAOFactory* D = H->GetAggregate("TOKA_EMP_TMOVSERDEDMGR");
  ASSERT_NE(D, nullptr);
  D->CommandText("select * from OKA_EMP_TMOVSERDED where BDCODEMP = 7 and BDCHAVE = 35");
  D->Append();
  D->FN("BDCODEMP").SetAsInteger(7);
  D->FN("BDCHAVE").SetAsInteger(35);
  D->FN("BDRETINSS").SetAsCurrency(Moeda("220"));
  D->Post();
  auto* I = TLancamentoItemServicoMGR::CreateMgr(H, true, false);
  I->SetDataLan(EncodeDate(2024, 4, 2));
  I->CommandText("select * from OKA_EMP_TMOVSERITENS where BDCODEMP = 7 and BDCHAVE = 35 order by BDORDEM");
  for (int wOrdem : {1, 2}) {
    I->Append();
    I->SetCODEMP(7);
    I->SetCHAVE(35);
    I->SetORDEM(wOrdem);
    I->FN("BDCODNAT").SetAsString("1933000");
    I->SetVLRCONTAB(Moeda("1000"));
    I->Post();
  }
  const auto wNotas = NotasCont(7);
  ASSERT_EQ(wNotas.size(), 1u);
  const std::string wChave = wNotas[0].substr(0, wNotas[0].find('|'));
  EXPECT_EQ(wNotas[0], wChave + "|202404|4|0|45|2024-04-02|220.00|100");
  EXPECT_EQ(Vinculos("TOL_OKA_EMP_TSERINSSCONT", 7), (std::vector<std::string>{wChave + "|35"}));
  Confere("save");
  SQL("delete from OKA_EMP_TMOVSERITENS where BDCODEMP = 7 and BDCHAVE = 35");
  SQL("delete from OKA_EMP_TMOVSER where BDCODEMP = 7 and BDCHAVE = 35");
  EXPECT_TRUE(NotasCont(7).empty());
  EXPECT_TRUE(Vinculos("TOL_OKA_EMP_TSERINSSCONT", 7).empty());
  Confere("deleted");
}

TEST_F(NotasFolha, ServiceTakenFromAnIndividualKeepsOneProviderServicePerItemOnEveryPath) {
  const int wSistemas = WP_SISTEMAS();
  DefineSistemasSessao(wSistemas | cSistemaFolha);
  struct TRestauraSistemas {
    int S;
    ~TRestauraSistemas() { DefineSistemasSessao(S); }
  } wRestaura{wSistemas};
  const std::string wServicos =
      "select l.BDCHAVEYK, l.BDORDEMYK, s.BDCODTER, cast(cast(s.BDVALORSERV as numeric(15,2)) as varchar(20)), "
      "s.BDNRDOC from HDW_BASE_TSERVTERC s join TOL_OKA_EMP_TSERAUTOFOLHA l on (l.BDCODEMP = s.BDCODEMP and "
      "l.BDCODTERRH = s.BDCODTER and l.BDCHAVERH = s.BDCODSERV) where s.BDCODEMP = 7 order by l.BDCHAVEYK";
  // Saved on the screen, then saved again with another value.
  auto* H = TLancamentoServicoMGR::CreateMgr(FDono.get(), true);
  H->Append();
  H->FN("BDCODEMP").SetAsInteger(7);
  H->FN("BDCHAVE").SetAsInteger(45);
  H->FN("BDTIPLAN").SetAsInteger(1);
  H->FN("BDCODTER").SetAsInteger(46);
  H->FN("BDNUMDOCINI").SetAsString("R1");
  H->FN("BDVALORNOTA").SetAsCurrency(Moeda("800"));
  H->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 5, 2));
  H->FN("BDDT_EXE_SERV").SetAsDateTime(EncodeDate(2024, 5, 2));
  H->Post();
  auto* I = TLancamentoItemServicoMGR::CreateMgr(H, true, false);
  I->SetDataLan(EncodeDate(2024, 5, 2));
  I->CommandText("select * from OKA_EMP_TMOVSERITENS where BDCODEMP = 7 and BDCHAVE = 45 order by BDORDEM");
  I->Append();
  I->SetCODEMP(7);
  I->SetCHAVE(45);
  I->SetORDEM(1);
  I->FN("BDCODNAT").SetAsString("1933000");
  I->SetVLRCONTAB(Moeda("800"));
  I->Post();
  EXPECT_EQ(Linhas(wServicos), (std::vector<std::string>{"45|1|46|800.00|R1"}));
  Confere("save");
  I->Edit();
  I->SetVLRCONTAB(Moeda("850"));
  I->Post();
  EXPECT_EQ(Linhas(wServicos), (std::vector<std::string>{"45|1|46|850.00|R1"}));
  Confere("save again");

  // Another receipt of the same worker imported: staged by the item's check under the provisional
  // key, given the final key and confirmed.
  auto* H2 = TLancamentoServicoMGR::CreateMgr(FDono.get(), true, true);
  auto* I2 = TLancamentoItemServicoMGR::CreateMgr(H2, true, true);
  H2->SetDescricaoTreeViewImportacao("Lançamentos de serviço");
  H2->Append();
  H2->FN("BDCODEMP").SetAsInteger(7);
  H2->FN("BDCHAVE").SetAsInteger(-3);
  H2->FN("BDTIPLAN").SetAsInteger(1);
  H2->FN("BDCODTER").SetAsInteger(46);
  H2->FN("BDCNPJ").SetAsString("123.456.789-09");
  H2->FN("BDNUMDOCINI").SetAsString("R2");
  H2->FN("BDVALORNOTA").SetAsCurrency(Moeda("300"));
  H2->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 5, 9));
  H2->FN("BDDT_EXE_SERV").SetAsDateTime(EncodeDate(2024, 5, 9));
  H2->Post();
  I2->SetDataLan(EncodeDate(2024, 5, 9));
  I2->Append();
  I2->SetCODEMP(7);
  I2->SetCHAVE(-3);
  I2->SetORDEM(1);
  I2->FN("BDCODNAT").SetAsString("1933000");
  I2->SetVLRCONTAB(Moeda("300"));
  I2->Post();
  TInconsistencias_KVT wLista(nullptr);
  I2->GetInconsistenciaRegistroDAO(&wLista);
  ASSERT_EQ(I2->FListaDAOOnLine[4]->RecordCount(), 1);
  H2->AddChaveImportacao("-3", 46);
  H2->Edit();
  H2->FN("BDCHAVE").SetAsInteger(46);
  H2->Post();
  I2->Edit();
  I2->SetCHAVE(46);
  I2->Post();
  TLancamentoItemPadraoMGR::SetChaveLancamentoOnLineImportacao(FDono.get(), {H2});
  H2->CommitRetanning();
  I2->GravaFolhaImportacao();
  EXPECT_EQ(Linhas(wServicos), (std::vector<std::string>{"45|1|46|850.00|R1", "46|1|46|300.00|R2"}));
  Confere("imported and confirmed");

  // Deleting the first entry takes its provider service only.
  SQL("delete from OKA_EMP_TMOVSERITENS where BDCODEMP = 7 and BDCHAVE = 45");
  SQL("delete from OKA_EMP_TMOVSER where BDCODEMP = 7 and BDCHAVE = 45");
  EXPECT_EQ(Linhas(wServicos), (std::vector<std::string>{"46|1|46|300.00|R2"}));
  Confere("deleted");
}

// ---- the document of the books scenario, with INSS withheld, by every path ------------------------

TEST(NotasFolhaCenario, TheEntrysNoteFollowsItThroughSaveReAccountingAndDeletion) {
  teste::TBancoTeste wBanco;
  TConexaoBanco& C = wBanco.Conexao();
  teste::TCenarioLivros c(C);
  const auto d = teste::TCenarioLivros::DocumentoPadrao();
  auto wNotas = [&] {
    std::vector<std::string> w;
    for (const auto& l : C.ConsultaSQL("select n.BDCHAVE, cast(cast(n.BDVALNF as numeric(15,2)) as varchar(20)), "
                                       "n.BDNOTAFISCAL, l.BDCHAVEYK from HDWF_EMP_TNFCONT n join "
                                       "TOL_OKA_EMP_TENTINSSCONT l on (l.BDCODEMP = n.BDCODEMP and l.BDCHAVERH = "
                                       "n.BDCHAVE) where n.BDCODEMP = 7"))
      w.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsString() + "|" + l[3].AsString());
    return w;
  };
  auto wTotal = [&] {
    return C.ValorSQL("select count(*) from HDWF_EMP_TNFCONT").AsInt64Def() * 10 +
           C.ValorSQL("select count(*) from TOL_OKA_EMP_TENTINSSCONT").AsInt64Def();
  };
  // The INSS withheld from the document, recorded by its deductions screen (saved on its own).
  {
    auto wDono = std::make_unique<TComponent>(nullptr);
    auto* D = TOKA_EMP_TMOVENTDEDMGR::CreateMgr(wDono.get(), true, false);
    D->CommandText("select * from OKA_EMP_TMOVENTDED where BDCODEMP = 7 and BDCHAVE = " + std::to_string(d.Chave));
    D->Append();
    D->FN("BDCODEMP").SetAsInteger(7);
    D->FN("BDCHAVE").SetAsInteger(d.Chave);
    D->FN("BDRETINSS").SetAsCurrency(Moeda("165"));
    D->Post();
    D->CommitRetanning();
  }
  // Saved on the screen, whose items read the stored deductions.
  c.Grava(d);
  const auto wGravada = wNotas();
  ASSERT_EQ(wGravada.size(), 1u);
  EXPECT_NE(wGravada[0].find("|165.00|" + d.Numero + "|" + std::to_string(d.Chave)), std::string::npos)
      << wGravada[0];
  EXPECT_EQ(wTotal(), 11);
  EXPECT_TRUE(teste::LivrosConferem(C));
  // Saved again, the period re-accounted, the entries accounted set-wise: the same note, once.
  c.GravaDeNovo(d);
  EXPECT_EQ(wNotas(), wGravada);
  c.RecontabilizaPeriodo(d);
  EXPECT_EQ(wNotas(), wGravada);
  EXPECT_EQ(wTotal(), 11);
  EXPECT_TRUE(teste::LivrosConferem(C));
  c.ContabilizaConjunto(d);
  EXPECT_EQ(wNotas(), wGravada);
  EXPECT_EQ(wTotal(), 11);
  EXPECT_TRUE(teste::LivrosConferem(C));
  // The INSS taken off on the deductions screen, the entries accounted set-wise again: the note goes
  // with it (the entry keeps no INSS, only its link says there is a note to remove).
  {
    auto wDono = std::make_unique<TComponent>(nullptr);
    auto* D = TOKA_EMP_TMOVENTDEDMGR::CreateMgr(wDono.get(), true, false);
    D->CommandText("select * from OKA_EMP_TMOVENTDED where BDCODEMP = 7 and BDCHAVE = " + std::to_string(d.Chave));
    ASSERT_FALSE(D->IsEmpty());
    D->Edit();
    D->FN("BDRETINSS").SetAsCurrency(Moeda("0"));
    D->Post();
    D->CommitRetanning();
  }
  c.ContabilizaConjunto(d);
  EXPECT_EQ(wTotal(), 0);
  EXPECT_TRUE(teste::LivrosConferem(C));
  // Deleted on the screen: no note, no link. (The posting links of the deleted items are the books'
  // own concern.)
  c.Exclui(d);
  EXPECT_EQ(wTotal(), 0);
}

// ---- the payroll match key of taken receipts ---------------------------------------------------------

TEST(ChaveTomadosFolha, NumberParticipantAndValueNeverRunTogether) {
  const struct {
    const char *Num1, *Num2;
    int Ter1, Ter2;
    double Valor1, Valor2;
    bool Iguais;
  } wCasos[] = {
      {"1", "12", 23, 3, 100, 100, false},    // "1"+"23" against "12"+"3"
      {"11", "1", 1, 11, 5, 5, false},        // "11"+"1" against "1"+"11"
      {"7", "7", 2, 2, 1.5, 15, false},       // value digits
      {" 7 ", "7", 2, 2, 10, 10, true},       // the same receipt, number trimmed
  };
  for (const auto& c : wCasos)
    EXPECT_EQ(TLancamentoServicoMGR::ChaveTomados(c.Num1, c.Ter1, c.Valor1) ==
                  TLancamentoServicoMGR::ChaveTomados(c.Num2, c.Ter2, c.Valor2),
              c.Iguais)
        << c.Num1 << "/" << c.Ter1 << " " << c.Num2 << "/" << c.Ter2;
}

}  // namespace NotasFolhaLancamentoTest_
