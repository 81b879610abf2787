// Saving a settlement row with its postings: the withholding share of a base (a note without value
// takes the whole), the row and its postings in one transaction, and a settlement dated in a locked
// period saved with an attention item instead of postings.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "entries/installments/uMovParPgtoDBMGR.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace baixa_gravacao_contabil_test {

// Settlement writer whose postings are a marker row (or a failure of the accounting engine).
class TBaixaSimulada_BGC : public TMovParPgtoEntMGR {
  KVT_CLASS(TBaixaSimulada_BGC, TMovParPgtoEntMGR)

public:
  KVT_CONSTRUTOR_TABELA(TMovParPgtoEntMGR)
  bool FFalha = false;
  int FChamadas = 0;

protected:
  void ContabilizaBaixa() override {
    ++FChamadas;
    Conexao().ExecSQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, "
                      "BDDATAFIM, BDOBSERVACAO) VALUES (900, 1, 99, 'X', '2026-01-01', '2026-01-01', 'lancamento')");
    if (FFalha) throw std::runtime_error("falha do motor contábil");
  }
};

TBaixaSimulada_BGC* CriaBGC(TComponent* prDono) {
  return CriaMgrTabela<TBaixaSimulada_BGC>(prDono, LigacaoTabela("OKA_EMP_TMOVENTPARPGTO", false));
}

void AnexaBGC(TMovParPgtoMGR* prMgr, int prPlano, TDateTime prData) {
  prMgr->Append();
  prMgr->SetCODEMP(1);
  prMgr->SetCHAVE(70);
  prMgr->SetORDEMPAR(1);
  prMgr->SetCODPGTOPAR(1);
  prMgr->SetVALORPGTOPAR(Currency::Parse("100"));
  prMgr->SetDATAPGTOPAR(prData);
  prMgr->SetCODTIPOBAIXA(1);
  if (prPlano > 0) prMgr->SetCODPLANOONLINE(prPlano);
}

int64_t ContaBGC(TConexaoBanco& c, const char* prSql) { return c.ValorSQL(prSql).AsInt64Def(); }

const char* const cBaixasBGC = "SELECT COUNT(*) FROM OKA_EMP_TMOVENTPARPGTO WHERE BDCODEMP = 1 AND BDCHAVE = 70";
const char* const cMarcaBGC = "SELECT COUNT(*) FROM TBLOQUEIO_LANCAMENTO WHERE BDCODIGO = 900";

void EmpresaBGC(TConexaoBanco& c) {
  if (ContaBGC(c, "SELECT COUNT(*) FROM TEMPRESAS WHERE BDCODEMP = 1") == 0)
    c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Empresa 1')");
}

}  // namespace baixa_gravacao_contabil_test

using namespace baixa_gravacao_contabil_test;

TEST(BaixaGravacaoContabil, WithholdingShareOfABase) {
  struct TCaso_BGC {
    const char *Nota, *Contab;
    bool DemDoc;
    const char *Percentual, *Pis;  // share and the base's part of a PIS of 6.50
  };
  const std::vector<TCaso_BGC> wCasos = {
      {"1000", "400", false, "40", "2,6"},
      {"1000", "1000", false, "100", "6,5"},
      {"1000", "1000,004", false, "100", "6,5"},  // equal at two places
      {"0", "400", false, "100", "6,5"},          // a note without value: nothing to divide by
      {"1000", "400", true, "100", "6,5"},        // other documents always take the whole
      {"300", "100", false, "33,3333", "2,17"},
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(std::string(c.Nota) + " / " + c.Contab);
    const Currency wPerc = TMovParPgtoMGR::GetPercentualRetencaoBaixa(Currency::Parse(c.Nota),
                                                                     Currency::Parse(c.Contab), c.DemDoc);
    EXPECT_EQ(wPerc, Currency::Parse(c.Percentual));
    EXPECT_EQ(TMovParPgtoMGR::GetRetencaoBaixa(Currency::Parse("6,5"), wPerc), Currency::Parse(c.Pis));
  }
  EXPECT_EQ(TMovParPgtoMGR::GetRetencaoBaixa(Currency::Parse("-1"), Currency::Parse("100")), Currency());
}

TEST(BaixaGravacaoContabil, RowAndPostingsAreSavedTogether) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  EmpresaBGC(c);
  TComponent wDono(nullptr);
  auto* w = CriaBGC(&wDono);
  TInconsistencias_KVT wLista(nullptr);
  w->SetInconsistencias(&wLista);

  // The accounting engine fails: neither the settlement nor what its postings wrote is stored.
  w->FFalha = true;
  AnexaBGC(w, 2, EncodeDate(2026, 3, 10));
  EXPECT_ANY_THROW(w->GravaBaixaAtual());
  EXPECT_EQ(w->FChamadas, 1);
  EXPECT_EQ(ContaBGC(c, cBaixasBGC), 0);
  EXPECT_EQ(ContaBGC(c, cMarcaBGC), 0);
  EXPECT_FALSE(c.InTransaction());

  // Saved again without the failure: both stored.
  TComponent wDono2(nullptr);
  auto* w2 = CriaBGC(&wDono2);
  w2->SetInconsistencias(&wLista);
  AnexaBGC(w2, 2, EncodeDate(2026, 3, 10));
  EXPECT_TRUE(w2->GravaBaixaAtual());
  EXPECT_EQ(w2->FChamadas, 1);
  EXPECT_EQ(ContaBGC(c, cBaixasBGC), 1);
  EXPECT_EQ(ContaBGC(c, cMarcaBGC), 1);
  EXPECT_EQ(wLista.Count(), 0);
}

TEST(BaixaGravacaoContabil, LockedPeriodGivesAnAttentionItemAndNoPlanNoPostings) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  EmpresaBGC(c);
  // A lock of the fiscal module for every process and user over March; one of a single process
  // in April does not close the period.
  c.ExecSQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDDATAINI, BDDATAFIM) "
            "VALUES (1, 1, 3, '2026-03-01', '2026-03-31')");
  c.ExecSQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, BDDATAFIM) "
            "VALUES (2, 1, 3, 'frOutro', '2026-04-01', '2026-04-30')");
  TComponent wDono(nullptr);
  auto* w = CriaBGC(&wDono);
  AnexaBGC(w, 2, EncodeDate(2026, 3, 10));
  EXPECT_TRUE(w->GravaBaixaAtual());  // saved, not an error
  EXPECT_EQ(w->FChamadas, 0);
  EXPECT_EQ(ContaBGC(c, cBaixasBGC), 1);
  ASSERT_EQ(w->GetInconsistencias()->CountAtencao(), 1);
  EXPECT_NE(w->GetInconsistencias()->Items(0).FMensagem.find("Período fechado para contabilização"),
            std::string::npos);

  // April: open for this module's settlements, the postings are made.
  TComponent wDono2(nullptr);
  auto* w2 = CriaBGC(&wDono2);
  AnexaBGC(w2, 2, EncodeDate(2026, 4, 10));
  w2->SetORDEMPAR(2);
  EXPECT_TRUE(w2->GravaBaixaAtual());
  EXPECT_EQ(w2->FChamadas, 1);
  EXPECT_EQ(w2->GetInconsistencias()->CountAtencao(), 0);

  // Without a plan the settlement is not posted: no postings and no item, even in a locked period.
  TComponent wDono3(nullptr);
  auto* w3 = CriaBGC(&wDono3);
  AnexaBGC(w3, 0, EncodeDate(2026, 3, 11));
  w3->SetORDEMPAR(3);
  EXPECT_TRUE(w3->GravaBaixaAtual());
  EXPECT_EQ(w3->FChamadas, 0);
  EXPECT_EQ(w3->GetInconsistencias()->Count(), 0);
  EXPECT_EQ(ContaBGC(c, cBaixasBGC), 3);
}

TEST(BaixaGravacaoContabil, ImportedInstallmentsAreRememberedOnce) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoEntMGR::CreateMgr(&wDono, true, true);
  w->AddParcelaImportada(1, 70, 2);
  w->AddParcelaImportada(1, 70, 12);
  w->AddParcelaImportada(1, 70, 2);
  EXPECT_EQ(w->GetListaParcelasImportadas(), (std::vector<std::string>{"1|70|2", "1|70|12"}));
}

// The look-up follows what came after an earlier look-up, and a second review of the same
// installments adds nothing to the list.
TEST(BaixaGravacaoContabil, ImportedInstallmentsAreFoundAsTheyCome) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* w = TMovParPgtoEntMGR::CreateMgr(&wDono, true, true);
  w->AddParcelaImportada(1, 70, 12);
  w->AddParcelaImportada(1, 70, 2);
  EXPECT_TRUE(w->ParcelaImportada(1, 70, 2));
  EXPECT_FALSE(w->ParcelaImportada(1, 70, 3));
  EXPECT_FALSE(w->ParcelaImportada(2, 70, 2));
  w->AddParcelaImportada(1, 70, 3);
  w->AddParcelaImportada(1, 70, 12);
  EXPECT_TRUE(w->ParcelaImportada(1, 70, 3));
  EXPECT_TRUE(w->ParcelaImportada(1, 70, 12));
  EXPECT_FALSE(w->ParcelaImportada(1, 71, 3));
  EXPECT_EQ(w->GetListaParcelasImportadas(), (std::vector<std::string>{"1|70|12", "1|70|2", "1|70|3"}));
}
