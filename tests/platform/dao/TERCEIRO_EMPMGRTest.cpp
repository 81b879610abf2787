// The codes a company's files name its participants by: the link in force at a month is the latest
// one not after it, of that company only.

#include <gtest/gtest.h>

#include <string>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TERCEIRO_EMPMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace TERCEIRO_EMPMGRTest {

TEST(TERCEIRO_EMPMGR, CodigoDoParticipanteEmVigorNoMes) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  for (int t : {12, 13, 14})
    c.ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER) values (" + std::to_string(t) + ", 'Participante')");
  TComponent wDono(nullptr);
  auto* m = TTERCEIRO_EMPMGR::CreateMgr(&wDono, true);
  m->CommandText("select * from TTERCEIRO_EMP where 1 = 0");
  struct TLink {
    int Emp, Ter, Ref;
    const char* Codigo;
  };
  for (const TLink& l : {TLink{7, 12, 202301, "A-1"}, TLink{7, 12, 202402, "A-2"}, TLink{8, 12, 202301, "OUTRA"},
                         TLink{8, 13, 202301, "SO-DA-8"}, TLink{7, 14, 202405, "DEPOIS"}}) {
    m->Append();
    m->FN("BDCODEMP").SetAsInteger(l.Emp);
    m->FN("BDCODTER").SetAsInteger(l.Ter);
    m->FN("BDREFERENCIA").SetAsInteger(l.Ref);
    m->FN("BDCODIGOARQUIVO").SetAsString(l.Codigo);
    m->Post();
  }
  struct TCaso {
    int Ref;
    const char* Esperado;  // participant=code for 12, 13, 14
  };
  for (const TCaso& k : {TCaso{202212, "12=-;13=-;14=-;"}, TCaso{202312, "12=A-1;13=-;14=-;"},
                         TCaso{202403, "12=A-2;13=-;14=-;"}, TCaso{202405, "12=A-2;13=-;14=DEPOIS;"}}) {
    SCOPED_TRACE(k.Ref);
    TTextoSQL w("select ter.BDCODTER, TerEmp.BDCODIGOARQUIVO from TTERCEIRO ter");
    w << TTERCEIRO_EMPMGR::getSQLParticipanteEmp(7, k.Ref, "ter") << " order by ter.BDCODTER";
    std::string r;
    for (const auto& l : c.ConsultaSQL(w.Texto()))
      r += l[0].AsString() + "=" + (l[1].IsNull() ? std::string("-") : l[1].AsString()) + ";";
    EXPECT_EQ(r, k.Esperado);
  }
  // The alias is a name of the program: anything else is refused.
  EXPECT_THROW(TTERCEIRO_EMPMGR::getSQLParticipanteEmp(7, 202403, "ter; drop table x"), Exception);
}

}  // namespace TERCEIRO_EMPMGRTest
}  // namespace escrita
