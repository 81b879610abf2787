#include "import/nfse/uLeiautesTextoNFSe.h"

#include "platform/kvt/DadosEnderecamento.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::leiaute_texto {

std::string TextoLinha(const std::string& prBytes) {
  std::string_view t = prBytes;
  if (HasUtf8Bom(t)) t.remove_prefix(3);
  // UTF-8 kept byte for byte: its characters are those the city's system counted.
  return IsValidUtf8(t) ? std::string(t) : Win1252ToUtf8(t);
}

std::vector<std::string> Campos(const std::string& prLinha, char prSeparador, bool prApara) {
  std::vector<std::string> w;
  size_t i = 0;
  while (true) {
    const size_t p = prLinha.find(prSeparador, i);
    const std::string f = prLinha.substr(i, p == std::string::npos ? std::string::npos : p - i);
    w.push_back(prApara ? Trim(f) : f);
    if (p == std::string::npos) break;
    i = p + 1;
  }
  return w;
}

std::string Campo(const std::vector<std::string>& prCampos, size_t prIndice) {
  return prIndice < prCampos.size() ? prCampos[prIndice] : std::string();
}

std::string CampoPosicional(const std::string& prLinha, int prIni, int prFim) {
  if (prIni < 1 || prFim < prIni) return {};
  // A line of bytes that are not UTF-8 (a Windows-1252 file) has one byte per character.
  if (!IsValidUtf8(prLinha)) {
    if (static_cast<size_t>(prIni) > prLinha.size()) return {};
    return prLinha.substr(static_cast<size_t>(prIni - 1), static_cast<size_t>(prFim - prIni + 1));
  }
  const size_t a = Utf8Offset(prLinha, prIni - 1);
  if (a >= prLinha.size()) return {};
  return prLinha.substr(a, Utf8Offset(prLinha, prFim) - a);
}

Currency ValorCentesimos(std::string_view prCampo, const std::string& prTexto) {
  return LeValorCampo(prCampo, prTexto, TFormaNumero{.Decimal = mdVirgula, .Centavos = 2});
}

Currency ValorTexto(std::string_view prCampo, const std::string& prTexto) {
  return LeValorCampo(prCampo, prTexto, cNumeroQualquerMilhar);
}

namespace uLeiautesTextoNFSe_ {
// An integer field of the file in T (int, or int64_t for note numbers), read by prLe.
template <class T>
T InteiroCampo(const std::string& prTexto, T prVazio, bool (*prLe)(std::string_view, T&)) {
  const std::string t = Trim(prTexto);
  if (t.empty()) return prVazio;
  T w = 0;
  if (!prLe(t, w)) throw EConvertError("'" + t + "' não é um número inteiro válido");
  return w;
}
}  // namespace uLeiautesTextoNFSe_

int Inteiro(const std::string& prTexto, int prVazio) {
  return uLeiautesTextoNFSe_::InteiroCampo<int>(prTexto, prVazio, TryStrToInt);
}

int64_t NumeroNota(const std::string& prTexto) {
  return uLeiautesTextoNFSe_::InteiroCampo<int64_t>(prTexto, 0, TryStrToInt64);
}

TDateTime DataCampo(std::string_view prCampo, std::string_view prTexto, TFormaData prForma, bool prOpcional) {
  const std::string d = prOpcional ? LeDataOpcionalCampo(prCampo, prTexto, prForma) : LeDataCampo(prCampo, prTexto, prForma);
  if (d.empty()) return TDateTime();
  return EncodeDate(std::stoi(d.substr(0, 4)), std::stoi(d.substr(4, 2)), std::stoi(d.substr(6, 2)));
}

TDateTime DataAAAAMMDD(std::string_view prCampo, std::string_view prTexto) {
  return DataCampo(prCampo, prTexto, fdAAAAMMDD);
}

TDateTime DataDMA(std::string_view prCampo, std::string_view prTexto) { return DataCampo(prCampo, prTexto, fdDiaMesAno); }

std::string CEP(const std::string& prTexto) {
  const std::string t = Trim(prTexto);
  if (t.empty() || t.find_first_not_of('0') == std::string::npos) return {};
  return t.size() > 5 ? t.substr(0, 5) + "-" + t.substr(5, 3) : t;
}

void AvisoArquivo(bool prNaTela, TInconsistencias_KVT& prLista, const std::string& prMensagem) {
  if (prNaTela)
    DlgInfOk(prMensagem);
  else
    prLista.Add_Atencao(prMensagem);
}

std::string DocumentoIndicador(const std::string& prIndicador, const std::string& prCampo) {
  if (Trim(prIndicador) == "1") return Trim(prCampo.size() > 3 ? prCampo.substr(3) : std::string());
  return Trim(prCampo);
}

void Endereco(TClientDataSet& prDados, const std::string& prTexto, char prLado) {
  TDadosEnderecamento e;
  e.SetDadosEnderecamento(prTexto);
  const std::string l(1, prLado);
  prDados.SetValue("bdLOG" + l, Variant(e.FLogradouro));
  prDados.SetValue("bdENDERECO" + l, Variant(e.FEndereco));
}

}  // namespace escrita::leiaute_texto
