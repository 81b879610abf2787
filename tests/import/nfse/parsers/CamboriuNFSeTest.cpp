// The Camboriú parser: the text file of issued notes with its D file of service data, and the XML
// file of notes; the checks of each file and the messages they give the user.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_CamboriuSC.h"
#include "platform/kvt/Dialogos.h"
#include "support/PastaTemporaria.h"

namespace escrita::teste {
namespace CamboriuNFSeTest_ {

namespace fs = std::filesystem;
constexpr const char* cCamboriu = "TObjNFSeImport_CamboriuSC";

std::vector<std::string> Mensagens(const TRespondedorRoteiro& r) {
  std::vector<std::string> w;
  for (const TDialogo& d : r.Dialogos()) w.push_back(d.FMensagem);
  return w;
}

TEST(CamboriuNFSe, TextoComArquivoD) {
  TRespondedorRoteiro wRoteiro;
  TInstalaRespondedor wInstala(wRoteiro);
  TLeituraNFSe r;
  LeNFSe(r, cCamboriu, {ArquivoNFSe("camboriu", "C0523.TXT")});
  EXPECT_TRUE(wRoteiro.Dialogos().empty());
  ASSERT_EQ(r.Notas.Count(), 5) << (r.Incons.empty() ? "" : r.Incons[0]);

  // Notes 9 and 10 each get their own D line (10 written "0010" there; of two lines of 9, the first).
  const TNF_SERV& n9 = r.Nota("9");
  EXPECT_EQ(n9.wCodAtv, "1401");
  EXPECT_EQ(n9.wCodAtvUnico, "14.01");
  EXPECT_EQ(n9.wDescServico, "Manutenção de sistemas");
  EXPECT_EQ(n9.wAliqISSQN, Currency(2));
  EXPECT_EQ(n9.wVlrContabil, Currency(1000));
  EXPECT_EQ(n9.wValorISSQN, Currency(20));
  EXPECT_EQ(n9.wValorIRRF, Currency(15));
  EXPECT_EQ(n9.wVlrPISRet, Currency(6.5));
  EXPECT_EQ(n9.wVlrCofinsRet, Currency(30));
  EXPECT_EQ(n9.wVlrCSLLRet, Currency(10));
  EXPECT_EQ(n9.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(n9.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(n9.wDtEmissao, "20240305");
  EXPECT_EQ(n9.wCFOP, "5.124-999");
  EXPECT_EQ(n9.wSitucaoSped, "00");
  EXPECT_EQ(n9.wTipoNFGISS, "1");

  // 1000 and 800 cents: 10,00 and 8,00, 2,00 to other amounts, a reduction of 20 %.
  const TNF_SERV& n10 = r.Nota("10");
  EXPECT_EQ(n10.wCodAtv, "0702");
  EXPECT_EQ(n10.wAliqISSQN, Currency(3));
  EXPECT_EQ(n10.wVlrContabil, Currency(10));
  EXPECT_EQ(n10.wBaseISSQN, Currency(8));
  EXPECT_EQ(n10.wVlrOutras, Currency(2));
  EXPECT_TRUE(n10.wVlrIsentas.IsZero());
  EXPECT_EQ(n10.wReducISSQN, Currency(20));

  // Field 7 "R": the ISS is withheld, no own ISS, and no rate computed (no D line).
  const TNF_SERV& n11 = r.Nota("11");
  EXPECT_EQ(n11.wVlrISSRet, Currency(10));
  EXPECT_TRUE(n11.wValorISSQN.IsZero());
  EXPECT_TRUE(n11.wAliqISSQN.IsZero());
  EXPECT_EQ(n11.wCodAtv, "");

  // Situations "C" and "1" cancel; without zeroing the values stay.
  for (const char* wNumero : {"12", "13"}) {
    const TNF_SERV& k = r.Nota(wNumero);
    EXPECT_EQ(k.wSitTrib, "C") << wNumero;
    EXPECT_EQ(k.wSitucaoSped, "02") << wNumero;
    EXPECT_EQ(k.wObservacao, "NFS-e cancelada") << wNumero;
    EXPECT_EQ(k.wTipoNFGISS, "2") << wNumero;
    EXPECT_FALSE(k.wVlrContabil.IsZero()) << wNumero;
  }
  // No first date: the second one.
  EXPECT_EQ(r.Nota("13").wDtEmissao, "20240307");
  const TCLIENTES_FORNECEDORES* f = r.Pessoas.Busca("52998224725");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->bdTIPOPESSOA, 1);
  EXPECT_TRUE(f->bdEHCLIENTE);
  EXPECT_EQ(f->bdUF, "SC");
  EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdNOMCID, "Itajaí");

  TLeituraNFSe z;
  LeNFSe(z, cCamboriu, {ArquivoNFSe("camboriu", "C0523.TXT")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { p.FZerarCanc = true; });
  EXPECT_TRUE(z.Nota("12").wVlrContabil.IsZero());
  EXPECT_TRUE(z.Nota("13").wVlrContabil.IsZero());
  EXPECT_EQ(z.Nota("13").wSitucaoSped, "02");
}

TEST(CamboriuNFSe, ArquivosRecusadosEArquivoDAusente) {
  TRespondedorRoteiro wRoteiro;
  TInstalaRespondedor wInstala(wRoteiro);
  // No D file: read, with the warning naming the missing file; a file whose name does not begin
  // with "C" and a file of another company are left out, each with its message.
  TLeituraNFSe r;
  LeNFSe(r, cCamboriu,
         {ArquivoNFSe("camboriu", "C0601.TXT"), ArquivoNFSe("camboriu", "X0523.TXT"),
          ArquivoNFSe("camboriu", "C0700.TXT")});
  EXPECT_EQ(Mensagens(wRoteiro),
            (std::vector<std::string>{"Arquivo D (D0601.TXT) não encontrado, portanto nenhuma nota trará código de serviço!",
                                      "Atenção! O arquivo de importação deve iniciar com a letra C.",
                                      "O arquivo não pertence a empresa selecionada!"}));
  ASSERT_EQ(r.Notas.Count(), 1);
  EXPECT_EQ(r.Nota("20").wCodAtv, "");
  EXPECT_EQ(r.Nota("20").wVlrContabil, Currency(100));

  // Only a foreign file: nothing valid.
  TLeituraNFSe o;
  LeNFSe(o, cCamboriu, {ArquivoNFSe("camboriu", "C0700.TXT")});
  EXPECT_EQ(o.Notas.Count(), 0);
}

TEST(CamboriuNFSe, ArquivoDComAliquotaInvalidaRecusaANota) {
  const fs::path d = escrita::teste::PastaDoProcesso() / "camboriu_d";
  fs::create_directories(d);
  fs::copy_file(ArquivoNFSe("camboriu", "C0523.TXT"), d / "C0900.TXT", fs::copy_options::overwrite_existing);
  {
    std::ofstream o(d / "D0900.TXT");
    o << "11222333000181;9;A;05/03/2024;1;1401;6201501;100000;Manutenção;x2;2000\n";
  }
  TRespondedorRoteiro wRoteiro;
  TInstalaRespondedor wInstala(wRoteiro);
  TLeituraNFSe r;
  LeNFSe(r, cCamboriu, {(d / "C0900.TXT").string()});
  fs::remove_all(d);
  EXPECT_EQ(r.Notas.Count(), 4);
  ASSERT_EQ(r.Incons.size(), 1u);
  EXPECT_NE(r.Incons[0].find("alíquota do arquivo D"), std::string::npos) << r.Incons[0];
}

TEST(CamboriuNFSe, XMLTomadorPrestadorESituacao) {
  TRespondedorRoteiro wRoteiro;
  TInstalaRespondedor wInstala(wRoteiro);
  TLeituraNFSe r;
  LeNFSe(r, cCamboriu, {ArquivoNFSe("camboriu", "notas.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { p.FZerarCanc = true; });
  EXPECT_TRUE(wRoteiro.Dialogos().empty());
  // The note whose total does not convert is refused with its number.
  ASSERT_EQ(r.Notas.Count(), 2);
  ASSERT_EQ(r.Incons.size(), 1u);
  EXPECT_NE(r.Incons[0].find("nota 703"), std::string::npos) << r.Incons[0];

  const TNF_SERV& e = r.Nota("701");
  EXPECT_EQ(e.wTipoLancSP, "E");
  EXPECT_EQ(e.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(e.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(e.wSerie, "U");
  EXPECT_EQ(e.wCodAtvSer, "7.02");
  EXPECT_EQ(e.wDescServico, "Execução de obra");
  EXPECT_EQ(e.wVlrContabil, Currency(1500));
  EXPECT_EQ(e.wValorISSQN, Currency(36));
  EXPECT_EQ(e.wVlrISSRet, Currency(36));  // "Tributacao" R
  EXPECT_EQ(e.wVlrINSS, Currency(165));
  EXPECT_EQ(e.wVlrOutras, Currency(300));
  EXPECT_EQ(e.wReducISSQN, Currency(20));
  const TCLIENTES_FORNECEDORES* c = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->bdEHCLIENTE);
  EXPECT_EQ(c->bdENDERECO, "Rua Hercílio Luz, 100");

  // Only a provider: taken, the provider a supplier. Situation "1" cancels, but in the XML form only
  // "C" zeroes the values.
  const TNF_SERV& t = r.Nota("702");
  EXPECT_EQ(t.wTipoLancSP, "R");
  EXPECT_EQ(t.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(t.wFornecedor, "45997418000153");
  EXPECT_EQ(t.wSitucaoSped, "02");
  EXPECT_EQ(t.wObservacao, "NFS-e cancelada");
  EXPECT_EQ(t.wVlrContabil, Currency(200));
  EXPECT_TRUE(r.Pessoas.Busca("45997418000153")->bdEHFORNECEDOR);

  // Another company's contributor: the file is left out with its message.
  TLeituraNFSe o;
  LeNFSe(o, cCamboriu, {ArquivoNFSe("camboriu", "notas.xml")}, "99888777000166");
  EXPECT_EQ(o.Notas.Count(), 0);
  EXPECT_EQ(Mensagens(wRoteiro), std::vector<std::string>{"O arquivo não pertence a empresa selecionada!"});
}

TEST(CamboriuNFSe, Reconhecimento) {
  std::unique_ptr<TObjNFSeImport> p(CriaObjNFSeImport(cCamboriu, nullptr));
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->fReconheceArquivo("<nfse><total_nota/><tributacao/><total_base/></nfse>"));
  EXPECT_TRUE(p->fReconheceArquivo("11222333000181;000501;05/03/2024;n;t;r;1000\r\n"));
  EXPECT_FALSE(p->fReconheceArquivo("11222333000181;000501;05/03/2024;n;t;r;1000<x/>"));
  EXPECT_FALSE(p->fReconheceArquivo("11222333000181;0000501;05/03/2024;n;t;r;1000"));
}

}  // namespace CamboriuNFSeTest_
}  // namespace escrita::teste
