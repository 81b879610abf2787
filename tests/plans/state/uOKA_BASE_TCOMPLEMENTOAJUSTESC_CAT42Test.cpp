// Legal references of the Santa Catarina adjustment codes (the readable text) and the lines of the
// CAT 42 plans as the code-search edit reads them, on a copy of the template database.

#include <gtest/gtest.h>

#include <string>

#include "plans/state/uOKA_BASE_TCOMPLEMENTOAJUSTESCDBMGR.h"
#include "plans/state/uOKA_BASE_TPLANOACOESCAT42SPDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace uOKA_BASE_TCOMPLEMENTOAJUSTESC_CAT42Test {

struct CasoReferencia {
  const char* Texto;
  const char* Numero;
  int Ano;
  const char* Anexo;
  const char* Artigo;
  const char* Emenda;
  const char* TTD;
  const char* Esperado;
};

TEST(ComplementoAjusteSC, TextoDaReferencia) {
  teste::TBancoTeste wBanco;
  const CasoReferencia wCasos[] = {
      {"RICMS/SC", "2870", 2001, "2", "15", "", "123", "[DL: RICMS/SC, 2870/01, 2, 15][TTD: 123]"},
      {"", "", 0, "", "", "EC 10", "", "[ER: EC 10]"},
      {"", "", 2019, "", "", "", "", "[DL: /19]"},
      {"", "", 0, "", "", "", "77", "[TTD: 77]"},
      {"  Lei 1 ", "", 0, "", " 3 ", "", "", "[DL: Lei 1, 3]"},
      {"", "", 0, "", "", "", "", ""},
  };
  TComponent wDono(nullptr);
  auto* m = TOKA_BASE_TCOMPLEMENTOAJUSTESCMGR::CreateMgr(&wDono, true);
  m->CommandText("select * from OKA_BASE_TCOMPLEMENTOAJUSTESC where 1 = 0");
  int wCodigo = 0;
  for (const auto& c : wCasos) {
    m->Append();
    m->SetCODCOMPAJU(++wCodigo);
    m->SetTEXTOLEGAL(c.Texto);
    m->SetNUMERO(c.Numero);
    if (c.Ano) m->SetANOEDICAO(c.Ano);
    m->SetANEXO(c.Anexo);
    m->SetARTIGO(c.Artigo);
    m->SetEMENDA(c.Emenda);
    m->SetTTD(c.TTD);
    m->Post();
  }
  // Read back from the registry, as the search edit reads its own object.
  auto* l = TOKA_BASE_TCOMPLEMENTOAJUSTESCMGR::CreateMgr(&wDono, false);
  l->SelectConsulta();
  ASSERT_EQ(l->RecordCount(), static_cast<int>(std::size(wCasos)));
  for (const auto& c : wCasos) {
    ASSERT_TRUE(l->SearchKey("BDCODCOMPAJU", {Variant(static_cast<int>(&c - wCasos) + 1)}));
    EXPECT_EQ(TOKA_BASE_TCOMPLEMENTOAJUSTESCMGR::GetDescricaoComplementar(l), c.Esperado) << c.Esperado;
  }
  EXPECT_EQ(TOKA_BASE_TCOMPLEMENTOAJUSTESCMGR::GetDescricaoComplementar(nullptr), "");
}

TEST(PlanoAcoesCAT42SP, LinhasComParticipanteEnquadramentoEProduto) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  c.ExecSQL("insert into TCADPRO (BDCODPROD, BDDESCRICAOUNICA) values (10, 'Cerveja')");
  c.ExecSQL("insert into OKA_BASE_TTABENQLEGALCAT42 (BDCODENQ, BDDESCRIPTION) values (5, 'Ressarcimento')");
  TComponent wDono(nullptr);
  auto* m = TOKA_BASE_TPLANOACOESCAT42SPMGR::CreateMgr(&wDono, true);
  ASSERT_NE(m->DAOVinc(), nullptr);
  EXPECT_EQ(m->DAOVinc()->Owner(), m);
  m->CommandText("select * from OKA_BASE_TPLANOACOESCAT42SP where 1 = 0");
  const int wLinhas[][3] = {{1, 1, 10}, {1, 2, 0}, {2, 1, 10}};
  for (const auto& l : wLinhas) {
    m->Append();
    m->SetCODPLACAT42SP(l[0]);
    m->SetCHAVE(l[1]);
    if (l[2]) m->SetCODPROD(l[2]);
    m->SetCODENQ(5);
    m->Post();
  }
  auto* f = TOKA_BASE_TPLANOACOESCAT42SPMGR::CreateMgr(&wDono, false);
  f->find(0, 0);
  EXPECT_EQ(f->RecordCount(), 3);
  f->find(1, 0);
  EXPECT_EQ(f->RecordCount(), 2);
  f->find(1, 1);
  ASSERT_EQ(f->RecordCount(), 1);
  EXPECT_EQ(f->FieldByName("BDDESCPROD").AsString(), "Cerveja");
  EXPECT_EQ(f->FieldByName("BDENQFED").AsString(), "5-Ressarcimento");
  EXPECT_TRUE(f->FieldByName("BDNOMETER").IsNull());
}

}  // namespace uOKA_BASE_TCOMPLEMENTOAJUSTESC_CAT42Test
}  // namespace escrita
