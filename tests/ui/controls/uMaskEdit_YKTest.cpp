// Mask edits, per-state edits and the nickname edit: the access-key prefix proposed on entering a
// key edit, the checks on leaving, the grid callbacks of the exact class, the per-state GIA lookups
// and the printing-office nickname that must not repeat.

#include <gtest/gtest.h>

#include <string>

#include "core/uClasses_YK.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "ui/controls/uEdit_Codigo_Search_YK.h"
#include "ui/controls/uEdit_Codigo_Search_YK_UF.h"
#include "ui/controls/uEdit_String_Apelido_YK.h"
#include "ui/controls/uMaskEdit_YK.h"
#include "ui/controls/uUtilGeradorYK.h"

namespace escrita {
namespace uMaskEdit_YKTest {

// A 44-digit key with its check digit.
std::string ChaveValida(std::string prInicio) {
  prInicio.resize(43, '1');
  for (char d = '0'; d <= '9'; ++d)
    if (TChaveNFE::ValidarChaveNFE(prInicio + d)) return prInicio + d;
  return std::string();
}

class Mascaras : public ::testing::Test {
protected:
  TRespondedorRoteiro FResp;
  TInstalaRespondedor FInst{FResp};
  TForm FForm{nullptr};
  TEdit* FOutro = nullptr;

  void SetUp() override {
    FForm.Show();
    FOutro = new TEdit(&FForm);
    FOutro->SetParent(&FForm);
  }
  template <class T>
  T* Cria() {
    T* w = new T(&FForm);
    w->SetParent(&FForm);
    return w;
  }
  // The user types prTexto in prEdit and leaves it; answers the message shown ("" none).
  template <class T>
  std::string Sai(T* prEdit, const std::string& prTexto, uint16_t prTecla = VK_TAB) {
    const size_t n = FResp.Dialogos().size();
    prEdit->SetFocus();
    prEdit->SetText(prTexto);
    prEdit->DoKeyDown(prTecla, TShiftState{});
    FOutro->SetFocus();
    return FResp.Dialogos().size() > n ? FResp.Dialogos().back().FMensagem : std::string();
  }
};

TEST_F(Mascaras, EnteringAKeyEditProposesThePrefixWhenTheEntryIsComplete) {
  TChaveNFE wChave;
  auto* wEdit = Cria<TMaskEdit_YK>();
  wEdit->SetTipoMascara(tmChaveNFe);
  wEdit->SetChaveNFE(&wChave);
  // A part still unknown: nothing proposed.
  wEdit->SetFocus();
  EXPECT_EQ(wEdit->GetTextSemMask(), "");
  FOutro->SetFocus();

  wChave.SetSiglaUF("SC");
  wChave.SetRefEmis("2403");
  wChave.SetCNPJ("12345678000195");
  wChave.SetModelo("55");
  wChave.SetSerie("1");
  wChave.SetNumDoc("4567");
  wEdit->SetFocus();
  EXPECT_EQ(TiraTodosSinais(wEdit->Text()), wChave.GetPrefixoChaveNFe());
  EXPECT_EQ(wEdit->SelStart(), 46);
  FOutro->SetFocus();

  // A six-digit document number: the caret three positions further.
  wEdit->SetText("");
  wChave.SetTamanhoNumDoc(6);
  wChave.SetNumDoc("4567");
  wEdit->SetFocus();
  EXPECT_EQ(wEdit->SelStart(), 49);
  EXPECT_EQ(TiraTodosSinais(wEdit->Text()).substr(0, 6), "422403");
}

TEST_F(Mascaras, LeavingAKeyEditChecksTheKeyByItsName) {
  auto* wNFe = Cria<TMaskEdit_YK>();
  wNFe->SetTipoMascara(tmChaveNFe);
  wNFe->SetAceitaVazio(false);
  EXPECT_EQ(Sai(wNFe, ""), "Chave NF-e inválida!");
  EXPECT_TRUE(wNFe->GetInconsistente());
  wNFe->SetAceitaVazio(true);
  EXPECT_EQ(Sai(wNFe, ""), "");
  const std::string wValida = ChaveValida("4224031234567800019555001000004567");
  ASSERT_FALSE(wValida.empty());
  EXPECT_EQ(Sai(wNFe, wValida), "");
  EXPECT_FALSE(wNFe->GetInconsistente());

  std::string wErrada = wValida;
  wErrada.back() = wErrada.back() == '9' ? '0' : static_cast<char>(wErrada.back() + 1);
  auto* wCTe = Cria<TMaskEdit_YK>();
  wCTe->SetTipoMascara(tmChaveCTe);
  EXPECT_EQ(Sai(wCTe, wErrada), "Chave CT-e inválida!");
  auto* wNF3e = Cria<TMaskEdit_YK>();
  wNF3e->SetTipoMascara(tmChaveNF3e);
  EXPECT_EQ(Sai(wNF3e, wErrada), "Chave ^NF3-e inválida!");
  // Left with Escape: not checked.
  EXPECT_EQ(Sai(wNF3e, wErrada.substr(0, 10), VK_ESCAPE), "");
}

TEST_F(Mascaras, AValueUnderAnotherMaskFillsItLessThreeCharacters) {
  // "99/9999999-9;1; ": eleven signs without punctuation, so eight are enough.
  auto* wEdit = Cria<TMaskEdit_YK>();
  wEdit->SetTipoMascara(tmNum_DI_DIFPapel);
  wEdit->SetAceitaVazio(false);
  EXPECT_EQ(Sai(wEdit, "12/345678"), "");
  EXPECT_EQ(Sai(wEdit, "12/34567"), "o campo deve ser preenchido conforme a máscara!");
  EXPECT_TRUE(wEdit->GetInconsistente());
  EXPECT_EQ(Sai(wEdit, ""), "");
  EXPECT_FALSE(wEdit->GetInconsistente());
}

TEST_F(Mascaras, OnlyTheExactClassCallsTheGridCallbacks) {
  class TMaskEdit_YK_Filha : public TMaskEdit_YK {
    KVT_CLASS(TMaskEdit_YK_Filha, TMaskEdit_YK)
  public:
    using TMaskEdit_YK::TMaskEdit_YK;
  };
  int wTeclas = 0, wSaidas = 0;
  auto* wEdit = Cria<TMaskEdit_YK>();
  auto* wFilha = Cria<TMaskEdit_YK_Filha>();
  for (TMaskEdit_YK* e : {wEdit, static_cast<TMaskEdit_YK*>(wFilha)}) {
    e->SetTipoMascara(tmSituacaoTributariaProd);
    e->OnKeyDownGrid = [&](TComponent*, uint16_t&, TShiftState) { ++wTeclas; };
    e->OnExitGrid = [&](TComponent*, bool) { ++wSaidas; };
  }
  Sai(wEdit, "0/00");
  Sai(wFilha, "0/00");
  EXPECT_EQ(wTeclas, 1);
  EXPECT_EQ(wSaidas, 1);
}

TEST(Estados, TheAbbreviationOfAState) {
  EXPECT_EQ(GetSiglaEstado(SP), "SP");
  EXPECT_EQ(GetSiglaEstado(TT), "TO");
  EXPECT_EQ(GetSiglaEstado(ZF), "ZF");
  EXPECT_EQ(GetSiglaEstado(AC), "AC");
  EXPECT_EQ(GetSiglaEstado(ND), "");
}

class PorEstado : public Mascaras {
protected:
  teste::TBancoTeste FBanco;
};

TEST_F(PorEstado, TheStateGiaConfigurationAndOccurrenceAreLookedUpInTheStatesTables) {
  FBanco.Conexao().ExecSQL("insert into OKA_ESTADOS_TCONFGIASP (BDCODCONF, BDDESCGIASP) values (3, 'Normal SP')");
  FBanco.Conexao().ExecSQL("insert into OKA_ESTADOS_TOCOGIAMG (BDCODOCO, BDDESCOCOMG) values ('A123456', 'Ocorrência MG')");
  TPanel wPanel(nullptr);
  auto* wConf = Cria<TEdit_Codigo_Search_YK_UF>();
  wConf->SetTipoCodigoUF(tcCodigoConfiguracaoGIA);
  wConf->SetPanel(&wPanel);
  wConf->SetEstado(SP);
  EXPECT_EQ(Sai(wConf, "3"), "");
  EXPECT_EQ(wPanel.Caption(), "Normal SP");
  EXPECT_EQ(Sai(wConf, "4"), "Configuração não cadastrada! F4 para cadastrar.");
  EXPECT_TRUE(wConf->GetInconsistente());
  // A state without GIA tables finds nothing.
  wConf->SetEstado(SC);
  EXPECT_EQ(Sai(wConf, "3"), "Configuração não cadastrada! F4 para cadastrar.");
  wConf->SetAceitaNaoCadastrado(true);
  EXPECT_EQ(Sai(wConf, "3"), "");

  auto* wOco = Cria<TMaskEdit_Search_YK_UF>();
  wOco->SetTipoMascara(tmCodigoOcorrenciaGia);
  wOco->SetPanel(&wPanel);
  wOco->SetEstado(MG);
  EXPECT_EQ(Sai(wOco, "a123456"), "");
  EXPECT_EQ(wPanel.Caption(), "Ocorrência MG");
  EXPECT_EQ(Sai(wOco, "B123456"), "Código da ocorrência não cadastrado! F4 para cadastrar.");
  // A quote typed is a character of the code.
  EXPECT_EQ(Sai(wOco, "'12345"), "Código da ocorrência não cadastrado! F4 para cadastrar.");

  // F9 opens the state's screen.
  std::string wAberta;
  TPackagesUtil::RegistraTela("TfrConfiguracaoGIATO", [&](const TPedidoTela&) { wAberta = "TfrConfiguracaoGIATO"; });
  wConf->SetEstado(TT);
  uint16_t wF9 = VK_F9;
  wConf->DoKeyDown(wF9, TShiftState{});
  TPackagesUtil::RemoveTela("TfrConfiguracaoGIATO");
  EXPECT_EQ(wAberta, "TfrConfiguracaoGIATO");
}

TEST_F(PorEstado, APrintingOfficesNicknameIsNotRepeated) {
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TGRAFICA (BDCODGRA, BDNOMEGRA, BDAPELIDOGRA) values (5, 'Gráfica A', 'CENTRAL')");
  auto* wCodigo = Cria<TEdit_Codigo_Search_YK>();
  wCodigo->SetTipoCodigoYK(tcGrafica);
  wCodigo->SetAceitaNaoCadastrado(true);
  auto* wApelido = Cria<TEdit_String_Apelido_YK>();
  wApelido->SetEditMaster(wCodigo);
  // A new office (no code yet) with the nickname of office 5, in other letters.
  EXPECT_EQ(Sai(wApelido, "central"), "Já existe uma gráfica cadastrada com este apelido.");
  EXPECT_TRUE(wApelido->GetInconsistente());
  // Office 5 keeps its own.
  wCodigo->SetText("5");
  EXPECT_EQ(Sai(wApelido, "Central"), "");
  EXPECT_FALSE(wApelido->GetInconsistente());
  // A quote in the nickname is a character of it.
  wCodigo->SetText("");
  EXPECT_EQ(Sai(wApelido, "O'Brien"), "");
  // A master of another kind: a plain text edit.
  wCodigo->SetTipoCodigoYK(tcCST);
  EXPECT_EQ(Sai(wApelido, "central"), "");
}

TEST_F(PorEstado, AnIcmsCstIsNotHeldByTwoCodes) {
  // The official table every database has: "000" is code 1, "040" code 5; "099" is none's.
  auto* wCodigo = Cria<TEdit_Codigo_Search_KVT>();
  wCodigo->SetCodeType(tcCSTICMS);
  auto* wCST = Cria<TEdit_String_Apelido_YK>();
  wCST->SetEditMaster(wCodigo);
  // A new code (no code yet), then code 5, then code 1 editing its own CST.
  const struct {
    const char* Codigo;
    const char* CST;
    const char* Mensagem;
  } cCasos[] = {
      {"", "000", "Já existe outro código cadastrado com esta CST!"},
      {"", " 040 ", "Já existe outro código cadastrado com esta CST!"},
      {"", "099", ""},
      {"5", "000", "Já existe outro código cadastrado com esta CST!"},
      {"5", "040", ""},
      {"1", "000", ""},
      {"1", "0'0", ""},
      {"1", "", ""},
  };
  for (const auto& c : cCasos) {
    wCodigo->SetText(c.Codigo);
    EXPECT_EQ(Sai(wCST, c.CST), c.Mensagem) << c.Codigo << " " << c.CST;
    EXPECT_EQ(wCST->GetInconsistente(), *c.Mensagem != 0) << c.Codigo << " " << c.CST;
  }
  // A master of another code type: a plain text edit.
  wCodigo->SetCodeType(tcNenhum);
  wCodigo->SetText("");
  EXPECT_EQ(Sai(wCST, "000"), "");
}

}  // namespace uMaskEdit_YKTest
}  // namespace escrita
