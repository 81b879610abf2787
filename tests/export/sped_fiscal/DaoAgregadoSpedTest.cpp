// The data aggregate of an EFD ICMS/IPI run over documents saved through the entry screens'
// managers: which entries and exits the passes read (models, profile, item lines, period, company,
// segregation), the rows of a document together, the accounts of an item line with their
// referential account and the code the file writes, the cities' IBGE codes and the message prefix.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uOKA_EMP_TMOVRATPORTIPO.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"

namespace escrita {
namespace DaoAgregadoSpedTest_ {

using teste::TCenarioLivros;

class AgregadoSped : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TCenarioLivros> FCenario = std::make_unique<TCenarioLivros>(FBanco.Conexao());
  TComponent FDono{nullptr};

  TConexaoBanco& C() { return FBanco.Conexao(); }

  // A document of company prEmp typed on the screen: the header, then each item of nature prNatureza
  // and value 100.00 (none: a document without item lines).
  void Grava(bool prSaida, int prEmp, int prChave, int prModelo, int prItens, TDateTime prData = EncodeDate(2024, 3, 5)) {
    TComponent wTela(nullptr);
    TLancamentoPadraoMGR* H = prSaida ? static_cast<TLancamentoPadraoMGR*>(TLancamentoSaidaMGR::CreateMgr(&wTela, true, false))
                                      : TLancamentoEntradaMGR::CreateMgr(&wTela, true, false);
    TTextoSQL s("select * from ");
    s.Identificador(prSaida ? "OKA_EMP_TMOVSAI" : "OKA_EMP_TMOVENT") << " where 1 = 0";
    H->CommandText(s.Texto());
    H->Append();
    H->FN("BDCODEMP").SetAsInteger(prEmp);
    H->FN("BDCHAVE").SetAsInteger(prChave);
    H->FN("BDNUMDOCINI").SetAsString(std::to_string(prChave));
    H->FN(prSaida ? "BDDATAEMISSAO" : "BDDATAENTRADAENT").SetAsDateTime(prData);
    H->FN("BDDATAEMISSAO").SetAsDateTime(prData);
    H->FN("BDMODELO").SetAsInteger(prModelo);
    H->FN("BDCONDPGTO").SetAsInteger(0);
    H->FN("BDCODSITNF").SetAsInteger(0);
    H->FN("BDVALORNOTA").SetAsCurrency(Currency::Parse("100") * prItens);
    H->Post();
    if (prItens == 0) return;
    TLancamentoItemPadraoMGR* I = prSaida ? static_cast<TLancamentoItemPadraoMGR*>(TLancamentoItemSaidaMGR::CreateMgr(H, true, false))
                                          : TLancamentoItemEntradaMGR::CreateMgr(H, true, false);
    I->Inicializa();
    I->SetDataLan(prData);
    if (prSaida)
      I->SetOKA_EMP_TMOVRATPADRAO(TOKA_EMP_TMOVRATSAIMGR::CreateMgr(&wTela, C()));
    else
      I->SetOKA_EMP_TMOVRATPADRAO(TOKA_EMP_TMOVRATENTMGR::CreateMgr(&wTela, C()));
    TTextoSQL i("select * from ");
    i.Identificador(prSaida ? "OKA_EMP_TMOVSAIITENS" : "OKA_EMP_TMOVENTITENS") << " where 1 = 0";
    I->CommandText(i.Texto());
    for (int o = 1; o <= prItens; ++o) {
      I->Append();
      I->FN("BDCODEMP").SetAsInteger(prEmp);
      I->FN("BDCHAVE").SetAsInteger(prChave);
      I->FN("BDORDEM").SetAsInteger(o);
      I->FN("BDCODNAT").SetAsInteger(prSaida ? TCenarioLivros::cNaturezaSaida : TCenarioLivros::cNatureza);
      I->FN("BDVLRCONTAB").SetAsCurrency(Currency::Parse("100"));
      I->Post();
    }
  }

  std::unique_ptr<TDaoAgregadoSped> Agregado(int prEmp, TContextoExportacaoSped prContexto = ceNormal) {
    auto a = std::make_unique<TDaoAgregadoSped>(&FDono, 0, 0, 0, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31),
                                                TDateTime(), prEmp, prContexto);
    a->SetDAOEmpresa();
    return a;
  }

  // The rows of the document data set as "key/order" in their order.
  static std::string Linhas(TDAOFactory* prDao) {
    std::string w;
    for (prDao->First(); !prDao->Eof(); prDao->Next())
      w += std::to_string(prDao->CampoInteiro("BDCHAVE")) + "/" +
           (prDao->FN("BDORDEM").IsNull() ? std::string("-") : std::to_string(prDao->CampoInteiro("BDORDEM"))) + " ";
    return w;
  }

  void Perfil(int prEmp, int prPerfil) {
    TTextoSQL w("update TEMPRESAS set BDPERFILSPED = ");
    w << prPerfil << " where BDCODEMP = " << prEmp;
    C().ExecSQL(w.Texto());
  }
};

TEST_F(AgregadoSped, EntradasESaidasLidasPorModeloPerfilEItens) {
  // Entries: a C500 energy bill (model 6) with two items; an NF-e (55) and a model-1 note, whose
  // registers come from the block C procedure; a model-21 entry without item lines; one of April;
  // one of another company.
  Grava(false, 7, 30, 6, 2);
  Grava(false, 7, 31, 55, 1);
  Grava(false, 7, 32, 1, 1);
  Grava(false, 7, 33, 21, 0);
  Grava(false, 7, 34, 6, 1, EncodeDate(2024, 4, 1));
  Grava(false, 9, 35, 6, 1);
  // Exits: a model-21 communication service with two items, a model-22 one, a CF-e SAT (59), a
  // model-6 exit without item lines, an NF-e.
  Grava(true, 7, 40, 21, 2);
  Grava(true, 7, 41, 22, 1);
  Grava(true, 7, 42, 59, 1);
  Grava(true, 7, 43, 6, 0);
  Grava(true, 7, 44, 55, 1);

  struct TCaso {
    int Perfil;
    const char* Entradas;
    const char* Saidas;
  };
  const TCaso wCasos[] = {
      // Profile B: 21 and 22 become the consolidated D600/D695.
      {1, "30/1 30/2 ", "43/- "},
      // Profile C: read as documents; an exit without item lines is one row.
      {2, "30/1 30/2 ", "40/1 40/2 41/1 43/- "},
      // Profile A without the D695 option likewise.
      {0, "30/1 30/2 ", "40/1 40/2 41/1 43/- "},
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Perfil);
    Perfil(7, c.Perfil);
    auto a = Agregado(7);
    EXPECT_EQ(a->GetPerfil(), c.Perfil);
    a->SetDAOLancamentoEntrada();
    EXPECT_EQ(Linhas(a->GetDAOLan()), c.Entradas);
    a->SetDAOLancamentoSaida();
    EXPECT_EQ(a->GetDAOLan()->GetTableName(), "OKA_EMP_TMOVSAI");
    EXPECT_EQ(Linhas(a->GetDAOLan()), c.Saidas);
    // The entries again after the exits: the same rows.
    a->SetDAOLancamentoEntrada();
    EXPECT_EQ(Linhas(a->GetDAOLan()), c.Entradas);
  }

  // Profile A with the consolidated D695 option of the company's parameters.
  Perfil(7, 0);
  auto* p = TOKA_INT_TSPEDICMSMGR::CreateMgr(&FDono, true);
  p->CommandText("select * from OKA_INT_TSPEDICMS where 1 = 0");
  p->Append();
  p->SetCODEMP(7);
  p->SetCODIGO(p->GetChaveServidor(7, 0));
  p->SetREFERENCIA(202401);
  p->FN("BDREGD695").SetAsBoolean(true);
  p->Post();
  auto a = Agregado(7);
  a->SetConfExpSped(p);
  a->SetDAOLancamentoSaida();
  EXPECT_EQ(Linhas(a->GetDAOLan()), "43/- ");

  // The other company reads its own entry only.
  auto b = Agregado(9);
  b->SetDAOLancamentoEntrada();
  EXPECT_EQ(Linhas(b->GetDAOLan()), "35/1 ");
}

TEST_F(AgregadoSped, SegregacaoLeSoOsDocumentosDaConsulta) {
  Grava(false, 7, 30, 6, 1);
  Grava(false, 7, 31, 6, 2);
  Grava(true, 7, 40, 6, 1);
  C().ExecSQL("insert into TMP_CHAVE_SEGREG_CFOP (BDCODEMP, BDCHAVE) values (7, 31)");
  auto s = Agregado(7, ceSegregacao);
  s->SetDAOLancamentoEntrada();
  EXPECT_EQ(Linhas(s->GetDAOLan()), "31/1 31/2 ");
  s->SetDAOLancamentoSaida();
  EXPECT_EQ(Linhas(s->GetDAOLan()), "");
  auto n = Agregado(7);
  n->SetDAOLancamentoEntrada();
  EXPECT_EQ(Linhas(n->GetDAOLan()), "30/1 31/1 31/2 ");
}

// The accounts of the scenario's entry (item 1 posted on the nature's debit account 1101, item 2
// apportioned, its first line on 1102) and their referential accounts of plan 10.
TEST_F(AgregadoSped, ContaDoItemComAContaReferencialDoAnoEOCodigoPeloModo) {
  auto x = [&](const char* s) { C().ExecSQL(s); };
  x("update TEMPRESAS_REF set BDCODPLAPADRAOREF = 10 where BDCODEMP = 7");
  x("insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDAPELIDO, BDCTALON) values (3, 1101, 'Estoque', 'EST', 11101)");
  x("insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDAPELIDO, BDCTALON) values (3, 1102, 'Banco', 'BCO', 11102)");
  x("insert into PLANOS_TPLA_ECF_PADRAO (BDCODPLAPADRAOREF, BDCODTPLAREF, BDNOMCTA, BDCTALON) values (10, 78, 'Estoques', '1.01.03')");
  x("insert into PLANOS_TPLA_ECF_PADRAO (BDCODPLAPADRAOREF, BDCODTPLAREF, BDNOMCTA, BDCTALON) values (10, 88, 'Bancos', '1.01.02')");
  // 1101: the mapping of 2024 (2025 is after the entry's month; another referential plan does not count).
  x("insert into PLANOS_TPLA_ECF (BDANO, BDCODPLAPADRAO, BDCODTPLA, BDCODPLAPADRAOREF, BDCODTPLAREF) values (2023, 3, 1101, 10, 77)");
  x("insert into PLANOS_TPLA_ECF (BDANO, BDCODPLAPADRAO, BDCODTPLA, BDCODPLAPADRAOREF, BDCODTPLAREF) values (2024, 3, 1101, 10, 78)");
  x("insert into PLANOS_TPLA_ECF (BDANO, BDCODPLAPADRAO, BDCODTPLA, BDCODPLAPADRAOREF, BDCODTPLAREF) values (2025, 3, 1101, 10, 79)");
  x("insert into PLANOS_TPLA_ECF (BDANO, BDCODPLAPADRAO, BDCODTPLA, BDCODPLAPADRAOREF, BDCODTPLAREF) values (2024, 3, 1101, 11, 99)");
  // A second referential account of the same year: still one row per item line (the lower account).
  x("insert into PLANOS_TPLA_ECF (BDANO, BDCODPLAPADRAO, BDCODTPLA, BDCODPLAPADRAOREF, BDCODTPLAREF) values (2024, 3, 1101, 10, 95)");
  // 1102: its 2024 row has no referential account yet, so the one of 2023 holds.
  x("insert into PLANOS_TPLA_ECF (BDANO, BDCODPLAPADRAO, BDCODTPLA, BDCODPLAPADRAOREF, BDCODTPLAREF) values (2023, 3, 1102, 10, 88)");
  x("insert into PLANOS_TPLA_ECF (BDANO, BDCODPLAPADRAO, BDCODTPLA, BDCODPLAPADRAOREF, BDCODTPLAREF) values (2024, 3, 1102, 10, null)");
  const auto d = TCenarioLivros::DocumentoPadrao();
  FCenario->Grava(d);

  auto* p = TOKA_INT_TSPEDICMSMGR::CreateMgr(&FDono, true);
  p->CommandText("select * from OKA_INT_TSPEDICMS where 1 = 0");
  auto Modo = [&](int prRef, const char* prModo) {
    p->Append();
    p->SetCODEMP(7);
    p->SetCODIGO(p->GetChaveServidor(7, 0));
    p->SetREFERENCIA(prRef);
    p->FN("BDTIPOEXPCONTA").SetAsString(prModo);
    p->Post();
  };
  struct TCaso {
    int Ref;
    const char* Modo;
    const char* Esperado;  // per item: BDCREDITO|BDANOCREDITO|BDCODPLAPADRAO|BDCREDITOREF|BDCREDITOPLAPADRAOREF|BDCTALON|bdCONTACTA
  };
  const TCaso wCasos[] = {
      {202310, "0", "1101|2024|3|78|10|11101|1101 1102|2023|3|88|10|11102|1102 "},
      {202311, "1", "1101|2024|3|78|10|11101|11101 1102|2023|3|88|10|11102|11102 "},
      {202312, "2", "1101|2024|3|78|10|11101|EST 1102|2023|3|88|10|11102|BCO "},
      {202401, "3", "1101|2024|3|78|10|11101|1.01.03 1102|2023|3|88|10|11102|1.01.02 "},
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Modo);
    Modo(c.Ref, c.Modo);
    auto a = Agregado(7);
    a->SetDAOLancamentoEntrada();
    TDAOFactory* l = a->GetDAOLan();
    std::string w;
    for (l->First(); !l->Eof(); l->Next())
      for (const char* f : {"BDCREDITO", "BDANOCREDITO", "BDCODPLAPADRAO", "BDCREDITOREF", "BDCREDITOPLAPADRAOREF",
                            "BDCTALON", "BDCONTACTA"})
        w += l->CampoTexto(f) + (std::string(f) == "BDCONTACTA" ? " " : "|");
    EXPECT_EQ(w, c.Esperado);
  }
}

TEST_F(AgregadoSped, CodigoIBGEDaCidadeEPrefixoDasMensagens) {
  C().ExecSQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (1, 'Porto Alegre', 23, 4314902)");
  C().ExecSQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (2, 'Buenos Aires', 29, 123)");
  C().ExecSQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (3, 'Sem código', 23, null)");
  auto a = Agregado(7);
  a->SetDAOCidade();
  struct TCaso {
    int Cidade;
    bool Exterior;
    const char* Esperado;
  };
  for (const TCaso& c : {TCaso{1, false, "4314902"}, TCaso{2, false, "9999999"}, TCaso{9, false, ""},
                         TCaso{3, false, ""}, TCaso{1, true, "9999999"}}) {
    SCOPED_TRACE(c.Cidade);
    EXPECT_EQ(a->GetCidadeIBGE(c.Cidade, c.Exterior), c.Esperado);
  }
  a->SetQuantEmp(1);
  EXPECT_EQ(a->fInconsistenciaEmpresa(), "");
  a->SetQuantEmp(2);
  EXPECT_EQ(a->fInconsistenciaEmpresa(), "Empresa 7 - ");
}

}  // namespace DaoAgregadoSpedTest_
}  // namespace escrita
