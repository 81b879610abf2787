// Classification codes of energy and communication items and revenue types: one shared lookup per
// consultation list, and the codes of one document model.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/sped/uOKA_BASE_TTABCLASSENETELDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace classesenergia_test {

// A descendant of the revenue-type manager: it must not stand for the manager itself.
class TTpRecDerivado_ClassesTeste : public TOKA_BASE_TTABTPRECMGR {
  KVT_CLASS(TTpRecDerivado_ClassesTeste, TOKA_BASE_TTABTPRECMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABTPRECMGR)
};

class ClassesEnergiaComunicacao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
};

TEST_F(ClassesEnergiaComunicacao, UmGestorDeTiposDeReceitaPorLista) {
  Exec("insert into OKA_BASE_TTABTPREC (BDCODTPREC, BDCODEXPTPREC, BDDESCTPREC) values (1, '0', 'Própria')");
  TObjListaDAOConsulta wLista(nullptr);
  EXPECT_EQ(TOKA_BASE_TTABTPRECMGR::GetDAOTabTpRec(FDono.get(), nullptr), nullptr);
  auto* a = TOKA_BASE_TTABTPRECMGR::GetDAOTabTpRec(FDono.get(), &wLista);
  auto* b = TOKA_BASE_TTABTPRECMGR::GetDAOTabTpRec(FDono.get(), &wLista);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(wLista.Count(), 1);
  ASSERT_NE(a->DAOTabTpRecExistentes(), nullptr);
  a->First();
  EXPECT_EQ(a->GetCODEXPTPREC(), "0");
  EXPECT_EQ(a->GetDESCTPREC(), "Própria");

  // A list holding only a descendant gets a manager of the class itself.
  TObjListaDAOConsulta wOutra(nullptr);
  auto* wDerivado = CriaMgrTabela<TTpRecDerivado_ClassesTeste>(FDono.get(), LigacaoTabela("OKA_BASE_TTABTPREC", false));
  wOutra.Add(wDerivado);
  auto* c = TOKA_BASE_TTABTPRECMGR::GetDAOTabTpRec(FDono.get(), &wOutra);
  EXPECT_NE(c, static_cast<TOKA_BASE_TTABTPRECMGR*>(wDerivado));
  EXPECT_EQ(c->ClassName(), "TOKA_BASE_TTABTPRECMGR");
  EXPECT_EQ(wOutra.Count(), 2);
}

TEST_F(ClassesEnergiaComunicacao, CodigosDeUmModeloComModeloVinteEUmPorPadrao) {
  Exec("insert into OKA_BASE_TTABCLASSENETEL (BDCODCLAENETEL, BDDESCLAENETEL, BDMODELO) values (102, 'B', 21)");
  Exec("insert into OKA_BASE_TTABCLASSENETEL (BDCODCLAENETEL, BDDESCLAENETEL, BDMODELO) values (101, 'A', 21)");
  Exec("insert into OKA_BASE_TTABCLASSENETEL (BDCODCLAENETEL, BDDESCLAENETEL, BDMODELO) values (601, 'C', 6)");
  TObjListaDAOConsulta wLista(nullptr);
  auto* M = TOKA_BASE_TTABCLASSENETELMGR::GetDAOTabClassEnetel(FDono.get(), &wLista);
  auto wCodigos = [&] {
    std::string w;
    for (M->First(); !M->Eof(); M->Next()) w += std::to_string(M->GetCODCLAENETEL()) + " ";
    return w;
  };
  M->GetConsulta("  ");
  EXPECT_EQ(wCodigos(), "101 102 ");
  M->GetConsulta("6");
  EXPECT_EQ(wCodigos(), "601 ");
  M->GetConsulta("6' or 1=1 --");  // not a model: nothing listed
  EXPECT_EQ(wCodigos(), "");
}

}  // namespace classesenergia_test
