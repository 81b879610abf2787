// The fixed-width Tinus export a host constructs: client, issued, received and "avulsa" records,
// the company check of every file read, the activity code of the two cities that use it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NFSeLeituraDireta.h"
#include "import/nfse/parsers/uObjNFSeImport_Tinus.h"
#include "platform/kvt/Dialogos.h"

using namespace escrita;
using namespace escrita::teste;

namespace TinusNFSeTest_ {

Currency C(const char* v) { return Currency::Parse(v); }

TObjNFSETinus* NovoTinus(TComponent& d, int prIBGE, bool prZerar) {
  auto* p = new TObjNFSETinus(&d);
  p->SetFormatoImp(tfTXT);  // the class keeps the base default: its creator sets text
  p->wCidadeIBGE = prIBGE;
  p->FZerarCanc = prZerar;
  p->FProduto = "SERV";
  return p;
}

TEST(NFSeTinus, RecordsOfEveryKindAmountsRetentionAndCancelled) {
  TComponent d(nullptr);
  TObjNFSETinus* p = NovoTinus(d, 2408003, true);
  TLeituraHost r;
  r.Le(*p, {ArquivoNFSe("tinus", "notas.txt")});
  ASSERT_TRUE(r.Valido);
  for (const std::string& m : p->FListaIncons) ADD_FAILURE() << m;
  // Header, company and trailer lines are no records.
  ASSERT_EQ(r.Notas.Count(), 5);

  const TNF_SERV& a = r.Nota("000101");
  EXPECT_EQ(a.wAliqISSQN, C("5"));
  EXPECT_EQ(a.wBaseISSQN, C("1000"));
  EXPECT_EQ(a.wVlrContabil, C("1000"));
  EXPECT_EQ(a.wValorISSQN, C("50"));
  EXPECT_EQ(a.wVlrISSRet, C("50"));  // retention flag "S"
  EXPECT_EQ(a.wDtEmissao, "20240305");
  EXPECT_EQ(a.wSerie, "01");
  EXPECT_EQ(a.wSitDocumento, "0");
  EXPECT_EQ(a.wBaseLegal, 12);
  EXPECT_EQ(a.wCodAtvSer, "0107");
  EXPECT_EQ(a.wTipoLancSP, "E");
  EXPECT_EQ(a.wCFOP, "5.124-999");
  EXPECT_EQ(a.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(a.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(a.wUFNota, "RN");
  EXPECT_FALSE(a.wNotaAvulsa);

  const TNF_SERV& c = r.Nota("000102");  // "C" at 190 with ZerarCanc
  EXPECT_EQ(c.wSitDocumento, "1");
  EXPECT_TRUE(c.wVlrContabil.IsZero());
  EXPECT_TRUE(c.wValorISSQN.IsZero());
  EXPECT_EQ(c.wObservacao, "NFS-e Cancelada.");
  EXPECT_EQ(c.wMotivoCancel, "2");

  const TNF_SERV& b = r.Nota("000103");  // the line ends two characters into the activity
  EXPECT_EQ(b.wCodAtvSer, "0071");
  EXPECT_EQ(b.wValorISSQN, C("3"));
  EXPECT_TRUE(b.wVlrISSRet.IsZero());  // flag "N" though the field holds a value
  EXPECT_EQ(b.wVlrOutras, C("50"));
  EXPECT_EQ(b.wReducISSQN, C("25"));

  const TNF_SERV& o = r.Nota("00000000000555");
  EXPECT_EQ(o.wTipoLancSP, "R");
  EXPECT_EQ(o.wCFOP, "1.126-999");
  EXPECT_EQ(o.wDtEmissao, "20240306");
  EXPECT_EQ(o.wVlrContabil, C("300"));
  EXPECT_EQ(o.wAliqISSQN, C("3"));
  EXPECT_TRUE(o.wValorISSQN.IsZero());  // not computed for received notes
  EXPECT_TRUE(o.wVlrISSRet.IsZero());
  EXPECT_EQ(o.wTipoDoc, "0");
  EXPECT_EQ(o.wSeqRecibo, 42);
  EXPECT_EQ(o.wBaseLegal, 3);
  EXPECT_EQ(o.wFornecedor, "98765432000198");
  EXPECT_EQ(o.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(o.wUFNota, "PB");
  EXPECT_EQ(o.wCodAtvSer, "1401");

  const TNF_SERV& v = r.Nota("000900");
  EXPECT_TRUE(v.wNotaAvulsa);
  EXPECT_EQ(v.wDtEmissao, "20240310");
  EXPECT_EQ(v.wVlrContabil, C("400"));
  EXPECT_EQ(v.wVlrISSRet, C("12"));
  EXPECT_EQ(v.wBaseLegal, 7);
  EXPECT_EQ(v.wIdCliente, "52998224725");
  EXPECT_EQ(v.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(v.wCodAtvSer, "0701");

  ASSERT_EQ(r.Pessoas.Count(), 3);
  const TCLIENTES_FORNECEDORES* f = r.Pessoas.Busca("98765432000198");
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->bdEHFORNECEDOR);  // by its received note
  EXPECT_FALSE(f->bdEHCLIENTE);
  const TCLIENTES_FORNECEDORES* k = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_TRUE(k);
  EXPECT_EQ(k->bdNOME, "CLIENTE TINUS LTDA");  // the repeated client record keeps the first
  EXPECT_EQ(k->bdENDERECO, "Rua Joao Pessoa, 120");
  EXPECT_EQ(k->bdBAIRRO, "Centro");
  EXPECT_EQ(k->bdNOMCID, "Parnamirim");
  EXPECT_EQ(k->bdUF, "RN");
  EXPECT_EQ(k->bdCEP, "59140000");
  EXPECT_EQ(k->bdFONE, "32220000");
  EXPECT_EQ(k->bdFAX, "32220001");
  EXPECT_EQ(k->bdEMAIL, "cliente@exemplo.com");
  EXPECT_EQ(k->bdIM, "445566");
  EXPECT_EQ(k->bdIE, "ISENTO");
  EXPECT_EQ(k->bdTIPOPESSOA, 0);
  EXPECT_TRUE(k->bdEHCLIENTE);  // by its issued note
  const TCLIENTES_FORNECEDORES* m = r.Pessoas.Busca("52998224725");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->bdTIPOPESSOA, 1);
  EXPECT_EQ(m->bdNOME, "MARIA CPF");  // the "avulsa" note found the client record
  EXPECT_TRUE(m->bdEHCLIENTE);
}

TEST(NFSeTinus, ActivityOnlyForItsTwoCitiesAndValuesKeptWithoutZerarCanc) {
  TComponent d(nullptr);
  TObjNFSETinus* p = NovoTinus(d, 0, false);
  TLeituraHost r;
  r.Le(*p, {ArquivoNFSe("tinus", "notas.txt")});
  EXPECT_TRUE(r.Nota("000101").wCodAtvSer.empty());
  const TNF_SERV& c = r.Nota("000102");
  EXPECT_EQ(c.wVlrContabil, C("500"));
  EXPECT_EQ(c.wValorISSQN, C("25"));
  EXPECT_TRUE(c.wObservacao.empty());
}

TEST(NFSeTinus, EveryFileReadIsCheckedAgainstTheCompany) {
  struct {
    std::vector<std::string> Arquivos;
    const char* Mensagem;  // nullptr: valid
  } const cCasos[] = {
      {{"notas.txt"}, nullptr},
      {{"outra-empresa.txt"}, "O arquivo não pertence a empresa selecionada!"},
      {{"uma-linha.txt"}, "O arquivo não pertence ao layout Tinus!"},
      // A foreign file after a good one is refused too (not only the first path).
      {{"notas.txt", "outra-empresa.txt"}, "O arquivo não pertence a empresa selecionada!"},
  };
  for (const auto& c : cCasos) {
    SCOPED_TRACE(c.Arquivos.back());
    TComponent d(nullptr);
    TObjNFSETinus* p = NovoTinus(d, 0, false);
    TListaArquivosNFSe wArquivos;
    for (const std::string& a : c.Arquivos) wArquivos.push_back({ArquivoNFSe("tinus", a), 0});
    p->FListArqs = &wArquivos;
    p->pSetEmpresa(1, 0, cCNPJEmpresaNFSe, Currency(), "", 0);
    TRespondedorRoteiro wRoteiro;
    TInstalaRespondedor wInstala(wRoteiro);
    EXPECT_EQ(p->fValidaArquivo(), c.Mensagem == nullptr);
    if (c.Mensagem) {
      ASSERT_EQ(wRoteiro.Dialogos().size(), 1u);
      EXPECT_EQ(wRoteiro.Dialogos()[0].FMensagem, c.Mensagem);
      ASSERT_FALSE(p->FListaIncons.empty());
    } else {
      EXPECT_TRUE(wRoteiro.Dialogos().empty());
    }
  }
  TComponent d(nullptr);
  EXPECT_EQ(CriaObjNFSeImport("TObjNFSETinus", &d), nullptr);
  EXPECT_THROW(NovoTinus(d, 0, false)->fReconheceArquivo("m"), Exception);
}

}  // namespace TinusNFSeTest_
