// The global replace of inventory rows saved on the inventory screen: a run without a changing pair
// still marks the selected rows (origin 131); the stored run and the run over a batch under review
// differ in the key, value, CST and participant tests (one table); a referential-chart account
// writes the referential columns; a batch staged in an import session changes only its session's
// rows. The other company's rows stay as they were; each stored run twice.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "import/stock/uMovimentosBloco1DBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "replace/uTrocaGlobalLancamentoInventarioMGR.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace TrocaGlobalInventarioTest_ {

using teste::TCenarioLivros;

// An inventory row of the fixture: key, product, CST (0: none), possession, participant (0: none),
// unit value.
struct TLinhaInventarioTeste {
  int Chave, Produto, CST, Posse, Participante;
  const char* Valor;
};

class TrocaGlobalInventario : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TCenarioLivros> FCenario;
  TComponent FDono{nullptr};

  void SetUp() override {
    FCenario = std::make_unique<TCenarioLivros>(FBanco.Conexao());
    // Keys 1 to 4 of the company, key 1 of the other; the CST of key 2 saved as 0.
    Grava(7, {{1, 10, 0, 1, 0, "10.00"}, {2, 11, 0, 1, 45, "20.00"}, {3, 12, 5, 2, 45, "30.00"},
              {4, 13, 0, 1, 0, "20.00"}});
    Grava(9, {{1, 10, 0, 1, 0, "10.00"}});
    Con().ExecSQL("update OKA_EMP_TMOVINV set BDCODCSTICMS = 0 where BDCODEMP = 7 and BDCHAVE = 2");
  }
  TConexaoBanco& Con() { return FBanco.Conexao(); }
  // The rows as the inventory screen saves them (reference 202312).
  void Grava(int prEmpresa, const std::vector<TLinhaInventarioTeste>& prLinhas) {
    auto* m = TOKA_EMP_TMOVINVMGR::CreateMgr(&FDono, true);
    m->CommandText("select * from OKA_EMP_TMOVINV where BDCODEMP = " + std::to_string(prEmpresa));
    for (const auto& l : prLinhas) {
      m->Append();
      m->SetCODEMP(prEmpresa);
      m->SetCHAVE(l.Chave);
      m->SetREFINV(202312);
      m->SetCODPROD(l.Produto);
      if (l.CST) m->SetCODCSTICMS(l.CST);
      m->SetCODPOSSE(l.Posse);
      if (l.Participante) m->SetCODTER(l.Participante);
      m->SetQTDINV(Currency::Parse("1"));
      m->SetVLRUNITINV(Currency::Parse(l.Valor).ToDouble());
      m->Post();
    }
  }
  TTrocaGlobalLancamentoInventarioMGR* Troca() {
    auto* t = new TTrocaGlobalLancamentoInventarioMGR(&FDono);
    t->FEmpresa = TCenarioLivros::cEmpresa;
    return t;
  }
  std::vector<std::string> Linhas(const std::string& prSQL) {
    std::vector<std::string> w;
    for (const auto& l : Con().ConsultaSQL(prSQL)) {
      std::string x;
      for (const auto& v : l) x += (x.empty() ? "" : " ") + (v.IsNull() ? std::string("-") : Trim(v.AsString()));
      w.push_back(x);
    }
    return w;
  }
  std::vector<std::string> Estado(int prEmpresa) {
    return Linhas("select BDCHAVE, BDCODTIPO, BDCODCSTICMS, BDCODPOSSE, BDCODTER, BDCODTPLA, BDCODPLAPADRAO, "
                  "BDCODTPLAREF, BDCODPLAPADRAOREF from OKA_EMP_TMOVINV where BDCODEMP = " + std::to_string(prEmpresa) +
                  " order by 1");
  }
  // The rows of the batch (the company's rows in memory), as "key tipo cst ter".
  static std::vector<std::string> Lote(TDAOFactory& prLote) {
    std::vector<std::string> w;
    for (prLote.First(); !prLote.Eof(); prLote.Next()) {
      auto c = [&](const char* prCampo) {
        TField& f = prLote.FN(prCampo);
        return f.IsNull() ? std::string("-") : std::to_string(f.AsInteger());
      };
      w.push_back(c("BDCHAVE") + " " + c("BDCODTIPO") + " " + c("BDCODCSTICMS") + " " + c("BDCODTER"));
    }
    return w;
  }
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

TEST_F(TrocaGlobalInventario, SemParTrocadoMarcaOsSelecionados) {
  const auto wOutra = Estado(9);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = Troca();
    t->FCODPOSSE = 1;
    t->FCSTICMS = {"5", "5"};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_EQ(t->GetMensagem(), "Troca realizada com sucesso!");
    EXPECT_EQ(t->GetQtdTrocados(), 3);
    EXPECT_EQ(Linhas("select BDCHAVE, BDCODTIPO from OKA_EMP_TMOVINV where BDCODEMP = 7 order by 1"),
              (std::vector<std::string>{"1 131", "2 131", "3 -", "4 131"}));
    EXPECT_EQ(Estado(9), wOutra);
    ConfereLivros();
  }
}

// The stored run and the batch under review over the same rows: only the first key, the unit value
// from 20, the CST from none, the participant from none.
TEST_F(TrocaGlobalInventario, ArmazenadosELoteDiferem) {
  const struct {
    const char* Caso;
    int ChaveInicial;
    const char* VlrMaior;
    TParTroca CST, Participante;
    std::vector<std::string> Armazenados, Lote;
  } cCasos[] = {
      {"só a primeira chave", 3, "0", {"5", "6"}, {},
       {"1 - - -", "2 - 0 45", "3 131 6 45", "4 - - -"}, {"1 - - -", "2 - 0 45", "3 131 6 45", "4 131 - -"}},
      {"valor maior que", 0, "20", {"5", "6"}, {},
       {"1 - - -", "2 - 0 45", "3 131 6 45", "4 - - -"}, {"1 - - -", "2 131 0 45", "3 131 6 45", "4 131 - -"}},
      {"CST sem valor", 0, "0", {"", "7"}, {},
       {"1 131 7 -", "2 131 0 45", "3 131 5 45", "4 131 7 -"}, {"1 131 7 -", "2 131 7 45", "3 131 5 45", "4 131 7 -"}},
      {"participante sem valor", 0, "0", {}, {"", "46"},
       {"1 131 - 46", "2 131 0 45", "3 131 5 45", "4 131 - 46"},
       {"1 131 - 46", "2 131 0 46", "3 131 5 46", "4 131 - 46"}},
  };
  Con().ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (46, 'Depositário', '98.765.432/0001-98')");
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Caso);
    // The batch: the company's rows in memory, as the review holds them.
    auto* wLote = TOKA_EMP_TMOVINVMGR::CreateMGR(&FDono, false, true, false);
    wLote->CommandText("select * from OKA_EMP_TMOVINV where BDCODEMP = 7 order by BDCHAVE");
    const auto wGravados = Estado(7);
    auto wPrepara = [&](TTrocaGlobalLancamentoInventarioMGR* t) {
      t->FChaveInicial = c.ChaveInicial;
      t->FVlrMaior = Currency::Parse(c.VlrMaior);
      t->FCSTICMS = c.CST;
      t->FParticipante = c.Participante;
    };
    auto* b = Troca();
    wPrepara(b);
    b->FTipoEntradaDados = tetImportacao;
    b->FDaoMovimento = wLote;
    ASSERT_TRUE(b->Execute()) << b->GetMensagem();
    EXPECT_EQ(Lote(*wLote), c.Lote);
    EXPECT_EQ(Estado(7), wGravados) << "o lote não grava";
    auto* a = Troca();
    wPrepara(a);
    ASSERT_TRUE(a->Execute()) << a->GetMensagem();
    EXPECT_EQ(Linhas("select BDCHAVE, BDCODTIPO, BDCODCSTICMS, BDCODTER from OKA_EMP_TMOVINV where BDCODEMP = 7 order by 1"),
              c.Armazenados);
    ConfereLivros();
    // Back to the saved rows for the next case.
    Con().ExecSQL("delete from OKA_EMP_TMOVINV where BDCODEMP = 7");
    Grava(7, {{1, 10, 0, 1, 0, "10.00"}, {2, 11, 0, 1, 45, "20.00"}, {3, 12, 5, 2, 45, "30.00"}, {4, 13, 0, 1, 0, "20.00"}});
    Con().ExecSQL("update OKA_EMP_TMOVINV set BDCODCSTICMS = 0 where BDCODEMP = 7 and BDCHAVE = 2");
  }
}

// An account of the referential chart writes the referential account and chart; of the company's
// chart, the account and the company's chart.
TEST_F(TrocaGlobalInventario, ContaReferencialEscreveAsColunasReferenciais) {
  Con().ExecSQL("update TEMPRESAS_REF set BDCODPLAPADRAOREF = 55 where BDCODEMP = 7");
  const auto wOutra = Estado(9);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = Troca();
    t->FTipoConta = TContaInventarioTroca::Referencial;
    t->FConta = {"", "3011"};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_EQ(Linhas("select distinct BDCODTPLA, BDCODPLAPADRAO, BDCODTPLAREF, BDCODPLAPADRAOREF from OKA_EMP_TMOVINV "
                     "where BDCODEMP = 7"),
              std::vector<std::string>{"- - 3011 55"});
    EXPECT_EQ(Estado(9), wOutra);
  }
  auto* t = Troca();
  t->FConta = {"", "1101"};
  ASSERT_TRUE(t->Execute()) << t->GetMensagem();
  const auto wPlano = Linhas("select BDCODPLAPADRAO from TEMPRESAS_REF where BDCODEMP = 7");
  ASSERT_EQ(wPlano.size(), 1u);
  EXPECT_EQ(Linhas("select distinct BDCODTPLA, BDCODPLAPADRAO, BDCODTPLAREF from OKA_EMP_TMOVINV where BDCODEMP = 7"),
            std::vector<std::string>{"1101 " + wPlano[0] + " 3011"});
  ConfereLivros();
}

// A batch staged in an import session: the run changes the staged rows of its session only, not
// another session's nor the stored rows.
TEST_F(TrocaGlobalInventario, LoteDaSessaoSoAsLinhasDaSessao) {
  for (const char* v : {"5, 7, 101, 1", "5, 7, 102, 1", "6, 7, 101, 1"})
    Con().ExecSQL(std::string("insert into TMP_OKA_EMP_TMOVINV_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDCODPOSSE) values (") +
                  v + ")");
  const auto wGravados = Estado(7);
  auto* wLote = TOKA_EMP_TMOVINVMGR::CreateMgr(&FDono, true, true);
  wLote->SetHugeFileForTpIntegracao(true);
  wLote->SetSessaoImp(5);
  auto* t = Troca();
  t->FTipoEntradaDados = tetImportacao;
  t->FDaoMovimento = wLote;
  t->FPosse = {"1", "3"};
  ASSERT_TRUE(t->Execute()) << t->GetMensagem();
  EXPECT_EQ(t->GetTabelaMovimento(), "TMP_OKA_EMP_TMOVINV_TEMP");
  EXPECT_EQ(Linhas("select BDSESSAO, BDCHAVE, BDCODPOSSE, BDCODTIPO from TMP_OKA_EMP_TMOVINV_TEMP order by 1, 2"),
            (std::vector<std::string>{"5 101 3 131", "5 102 3 131", "6 101 1 -"}));
  EXPECT_EQ(Estado(7), wGravados);
}

}  // namespace TrocaGlobalInventarioTest_
}  // namespace escrita
