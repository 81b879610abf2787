// CNPJs of letters and digits (twelve upper-case letters or digits and two check digits) typed into
// the company commands, on a database made by "banco criar": "empresa criar" and "empresa alterar"
// keep the company's and the accountant's office's CNPJ with its mask as they keep one of digits, the
// company's EFD ICMS/IPI writes them as their 14 characters; "empresa nfse --participante" registers
// such a participant once and finds it again however it is typed. A CNPJ whose check digits do not
// agree, or with a letter where they go, is refused in one line and nothing is written.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "support/ChaveAcessoTeste.h"
#include "support/EstruturaEfd.h"

namespace escrita {
namespace EmpresaCNPJAlfanumericoComandoTest_ {

// The registry's forms: the company's, its accountant's office's and a service participant's.
const std::string cEmpresa = teste::ComDigitosCNPJ("12ABC34501DE");
const std::string cEscritorio = teste::ComDigitosCNPJ("A1B2C3D4E5F6");
const std::string cParticipante = teste::ComDigitosCNPJ("ZX9Y8W7V0001");

// The CNPJ with its mask, "12.ABC.345/01DE-35".
std::string Mascara(const std::string& d) {
  return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12, 2);
}

std::string Minusculas(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The CNPJ with its last check digit wrong.
std::string DigitoErrado(std::string d) {
  d.back() = d.back() == '9' ? '0' : static_cast<char>(d.back() + 1);
  return d;
}

class EmpresaCNPJAlfanumericoComando : public teste::TBancoCriadoComandoTeste {
protected:
  void SetUp() override {
    TBancoCriadoComandoTeste::SetUp();
    CriaBanco("banco.fdb");
  }
};

// Company 1 registered with such a CNPJ typed in small letters with its mask, and its accountant's
// office with one typed without; company 2 registered with a CNPJ of digits and changed to one of
// letters: each kept masked in capitals, listed so, and written in the 0000 and 0100 of the EFD as
// its 14 characters.
TEST_F(EmpresaCNPJAlfanumericoComando, ACompanyOfLettersIsKeptMaskedAndItsEfdWritesTheFourteenCharacters) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj " + Minusculas(Mascara(cEmpresa)) +
                        " --uf SP --municipio 3550308 --contador-nome Maria --contador-cpf 529.982.247-25 "
                        "--contador-crc SP-123456/O-8 --contador-cnpj " + cEscritorio,
                    s),
            0)
      << s;
  EXPECT_NE(s.find("(CNPJ " + Mascara(cEmpresa) + ", SP)"), std::string::npos) << s;
  ASSERT_EQ(Escrita("empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308", s), 0)
      << s;
  const std::string wOutra = teste::ComDigitosCNPJ("99XYZ0000001");
  ASSERT_EQ(Escrita("empresa alterar --codigo 2 --cnpj " + wOutra, s), 0) << s;
  EXPECT_EQ(Linhas("select BDCODEMP, BDCNPJEMP from TEMPRESAS order by 1"),
            (std::vector<std::string>{"1|" + Mascara(cEmpresa), "2|" + Mascara(wOutra)}));
  EXPECT_EQ(Linhas("select BDCNPJESC from TESCRITORIO"), std::vector<std::string>{Mascara(cEscritorio)});
  ASSERT_EQ(Escrita("empresa listar", s), 0) << s;
  EXPECT_NE(s.find("     1  " + Mascara(cEmpresa) + "  SP"), std::string::npos) << s;
  EXPECT_NE(s.find("     2  " + Mascara(wOutra) + "  SP"), std::string::npos) << s;

  const std::string f1 = EfdIcmsIpiDoMes(1, "2024-03-01", "2024-03-31");
  EXPECT_EQ(teste::CamposRegistrosEfd(f1, "0000", {7, 8}), std::vector<std::string>{cEmpresa + "|"}) << f1;
  EXPECT_EQ(teste::CamposRegistrosEfd(f1, "0100", {5}), std::vector<std::string>{cEscritorio}) << f1;
  const std::string f2 = EfdIcmsIpiDoMes(2, "2024-03-01", "2024-03-31");
  EXPECT_EQ(teste::CamposRegistrosEfd(f2, "0000", {7, 8}), std::vector<std::string>{wOutra + "|"}) << f2;
  ConfereLivros("efd");
}

// The default participant of the company's service notes given by such a CNPJ: registered the first
// time with its name, masked in capitals; found again, not registered a second time, when typed
// without its mask or in small letters.
TEST_F(EmpresaCNPJAlfanumericoComando, AServiceParticipantOfLettersIsRegisteredOnceAndFoundAgain) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0)
      << s;
  ASSERT_EQ(Escrita("empresa nfse --codigo 1 --participante " + Mascara(cParticipante) +
                        " --nome-participante 'Tomador de letras' --especie NFSE --serie A",
                    s),
            0)
      << s;
  EXPECT_NE(s.find("(cadastrado agora)"), std::string::npos) << s;
  const std::string wParticipantes = "select BDCODTER || '|' || BDCGCTER || '|' || BDNOMETER from TTERCEIRO";
  const std::vector<std::string> wCadastro = Linhas(wParticipantes);
  ASSERT_EQ(wCadastro.size(), 1u);
  EXPECT_NE(wCadastro[0].find("|" + Mascara(cParticipante) + "|Tomador de letras"), std::string::npos) << wCadastro[0];
  const std::string wCodigo = wCadastro[0].substr(0, wCadastro[0].find('|'));
  const std::string wPadrao = "select A.BDCODTERSER from OKA_BASE_TACOESINCONS A join TEMPRESAS E on "
                              "E.BDCODPLANOINCONS = A.BDCODPLANOINCONS where E.BDCODEMP = 1";
  EXPECT_EQ(Linhas(wPadrao), std::vector<std::string>{wCodigo});
  for (const std::string& wDigitado : {cParticipante, Minusculas(cParticipante)}) {
    SCOPED_TRACE(wDigitado);
    ASSERT_EQ(Escrita("empresa nfse --codigo 1 --participante " + wDigitado + " --especie NFSE", s), 0) << s;
    EXPECT_EQ(s.find("cadastrado agora"), std::string::npos) << s;
    EXPECT_NE(s.find("participante " + wCodigo), std::string::npos) << s;
    EXPECT_EQ(Linhas(wParticipantes), wCadastro);
    EXPECT_EQ(Linhas(wPadrao), std::vector<std::string>{wCodigo});
  }
}

// Command lines with a CNPJ the commands cannot take: each ends with code 2 in one line that gives
// the reason, and the companies, the offices, the participants and the plans stay as they were.
TEST_F(EmpresaCNPJAlfanumericoComando, ACnpjOfLettersWithWrongCheckDigitsIsRefusedInOneLine) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 1 --nome Demo --cnpj " + cEmpresa + " --uf SP --municipio 3550308", s), 0)
      << s;
  auto wRetrato = [&] {
    std::vector<std::string> w =
        Linhas("select BDCODEMP || '|' || BDCNPJEMP || '|' || coalesce(BDCODPLANOINCONS, 0) from TEMPRESAS");
    for (const char* t : {"TESCRITORIO", "TTERCEIRO", "TCONTADOR_PADRAO", "OKA_BASE_TACOESINCONS"})
      w.push_back(t + std::string(": ") + std::to_string(Valor(std::string("select count(*) from ") + t)));
    return w;
  };
  const std::vector<std::string> wAntes = wRetrato();
  const std::string wCriar = "empresa criar --codigo 2 --nome Loja --uf SP --municipio 3550308 ";
  const std::string wNFSe = "empresa nfse --codigo 1 --nome-participante Tomador --especie NFSE --participante ";
  const std::string wErrado = DigitoErrado(cParticipante);
  const std::string wLetraNoDigito = cParticipante.substr(0, 12) + "A" + cParticipante.substr(13);
  const std::string wDV = "\" (dígito verificador não confere)";
  struct TCaso {
    std::string Args, Texto;
  };
  for (const TCaso& k : std::vector<TCaso>{
           {wCriar + "--cnpj " + wErrado, "CNPJ inválido: \"" + wErrado + wDV},
           {wCriar + "--cnpj " + Mascara(wErrado), "CNPJ inválido: \"" + Mascara(wErrado) + wDV},
           {wCriar + "--cnpj " + wLetraNoDigito,
            "CNPJ inválido: \"" + wLetraNoDigito + "\" (os dois últimos caracteres, o dígito verificador, são dígitos)"},
           {wCriar + "--cnpj " + cParticipante.substr(1),
            "CNPJ inválido: \"" + cParticipante.substr(1) + "\" tem 13 caracteres"},
           {wCriar + "--cnpj " + cParticipante + "0", "CNPJ inválido: \"" + cParticipante + "0\" tem 15 caracteres"},
           {wCriar + "--cnpj 'ZX9Y8W7V*0001'", "CNPJ inválido: \"ZX9Y8W7V*0001\" (use os 14 caracteres"},
           {wCriar + "--cnpj 11222333000181 --contador-cnpj " + wErrado, "CNPJ inválido: \"" + wErrado + wDV},
           {"empresa alterar --codigo 1 --cnpj " + DigitoErrado(cEmpresa), "CNPJ inválido: \"" + DigitoErrado(cEmpresa) + wDV},
           {wNFSe + wErrado, "CNPJ inválido: \"" + wErrado + wDV},
           {wNFSe + wLetraNoDigito, "Participante inválido: \"" + wLetraNoDigito + "\""},
       }) {
    SCOPED_TRACE(k.Args);
    EXPECT_EQ(Escrita(k.Args, s), 2) << s;
    EXPECT_EQ(s.rfind("escrita: " + k.Texto, 0), 0u) << s;
    EXPECT_EQ(s.find('\n'), s.size() - 1) << s;
    EXPECT_EQ(wRetrato(), wAntes);
  }
}

}  // namespace EmpresaCNPJAlfanumericoComandoTest_
}  // namespace escrita
