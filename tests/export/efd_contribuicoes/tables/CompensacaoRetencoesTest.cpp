// The withholdings recorded without a fiscal document: keys from the server, the consultation
// with the participant's name.

#include <gtest/gtest.h>

#include "export/efd_contribuicoes/tables/uOKA_EMP_TMOVCOMPRETDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

namespace escrita::contribuicoes {
namespace CompensacaoRetencoesTest_ {

TEST(ContribuicoesCompensacaoRetencoes, ChavesDoServidorEConsultaComParticipante) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  c.ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (77, 'Tomador Ltda', '11.222.333/0001-81')");
  TComponent wDono(nullptr);
  auto* m = TOKA_EMP_TMOVCOMPRETMGR::CreateMgr(&wDono, true);
  // Keys come from the server in turn, per company: never computed from the rows.
  const int k1 = m->getChaveCompensacaoRetencoes(1);
  const int k2 = m->getChaveCompensacaoRetencoes(1);
  EXPECT_GT(k2, k1);
  m->CommandText("select * from OKA_EMP_TMOVCOMPRET where 1 = 0");
  for (int k : {k1, k2}) {
    m->Append();
    m->SetCODEMP(1);
    m->SetCHAVE(k);
    m->SetDATALAN(EncodeDate(2024, 3, 10));
    m->SetREFLAN(202403);
    m->SetCODTER(77);
    m->SetVLRCONTAB(Currency::FromRaw(10000000));  // 1000
    m->SetVLRPIS(Currency::FromRaw(65000));        // 6.50
    m->SetCODRECPIS(5952);
    m->Post();
  }
  auto* q = TOKA_EMP_TMOVCOMPRETMGR::CreateMgr(&wDono, false);
  q->getConsulta(1);
  ASSERT_EQ(q->RecordCount(), 2);
  EXPECT_EQ(q->FN("bdnometer").AsString(), "Tomador Ltda");
  EXPECT_EQ(q->GetVLRPIS().ToFixed(2), "6,50");
  // Company 0 leaves the dataset as it was.
  q->getConsulta(0);
  EXPECT_EQ(q->RecordCount(), 2);
}

}  // namespace CompensacaoRetencoesTest_
}  // namespace escrita::contribuicoes
