// Validation, formatting and decision helpers of the screens, exporters and managers.

#include <cmath>
#include <filesystem>
#include <memory>

#include "core/uUtil_YK.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Numeric_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/FieldsContainer.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DecimalText.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {

namespace utilyk_validacao {

bool Ativo(const TControl* prEdit) { return prEdit != nullptr && prEdit->Enabled() && prEdit->Visible(); }

void Foca(TControl* prEdit) {
  if (prEdit != nullptr && prEdit->CanFocus()) prEdit->SetFocus();
}

bool TamanhoInvalido(const TEdit_Date_Padrao_KVT* prEdit) {
  const size_t w = Trim(prEdit->Text()).size();
  return prEdit->IsReferencia() ? w < 7 : w < 10;
}

// The edit's own check of its date: it reports and takes the focus itself.
bool ValidaDataEdit(TEdit_Date_Padrao_KVT* prEdit) {
  if (prEdit->DataValida()) return true;
  DlgWarOk("Data inválida!");
  Foca(prEdit);
  return false;
}

// Decodes one UTF-8 character at prPos (advancing it); an invalid byte counts as itself.
char32_t ProximoCaractere(const std::string& prTexto, size_t& prPos) {
  const auto b = static_cast<unsigned char>(prTexto[prPos]);
  int wTam = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (wTam == 0 || prPos + wTam > prTexto.size()) {
    ++prPos;
    return b;
  }
  char32_t c = wTam == 1 ? b : wTam == 2 ? (b & 0x1F) : wTam == 3 ? (b & 0x0F) : (b & 0x07);
  for (int i = 1; i < wTam; ++i) {
    const auto x = static_cast<unsigned char>(prTexto[prPos + i]);
    if ((x & 0xC0) != 0x80) {
      ++prPos;
      return b;
    }
    c = (c << 6) | (x & 0x3F);
  }
  prPos += wTam;
  return c;
}

void AcrescentaUTF8(std::string& prTexto, char32_t c) {
  if (c < 0x80) {
    prTexto += static_cast<char>(c);
  } else {
    prTexto += static_cast<char>(0xC0 | (c >> 6));
    prTexto += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Rounds the decimal digits of a value at prDecimais places, halves away from zero.
double ArredondaTexto(double prValor, int prDecimais) {
  if (!std::isfinite(prValor)) return prValor;
  TDecimalText d = DecimalOfDouble(prValor);
  const int wCorte = -prDecimais;  // exponent of the last digit kept
  if (d.FExponent >= wCorte) return prValor;
  // digits beyond the last kept one
  const int wSobra = wCorte - d.FExponent;
  std::string wDigitos = d.FDigits;
  if (wSobra > static_cast<int>(wDigitos.size())) wDigitos.insert(0, static_cast<size_t>(wSobra) - wDigitos.size(), '0');
  const size_t wManter = wDigitos.size() - static_cast<size_t>(wSobra);
  const bool wSobe = wDigitos[wManter] >= '5';
  std::string wInteiro = wManter == 0 ? std::string("0") : wDigitos.substr(0, wManter);
  if (wSobe) {
    int i = static_cast<int>(wInteiro.size()) - 1;
    while (i >= 0 && wInteiro[static_cast<size_t>(i)] == '9') wInteiro[static_cast<size_t>(i--)] = '0';
    if (i < 0) wInteiro.insert(0, "1");
    else ++wInteiro[static_cast<size_t>(i)];
  }
  TDecimalText r;
  r.FNegative = d.FNegative;
  r.FDigits = wInteiro;
  r.FExponent = wCorte;
  return DecimalToDouble(r);
}

}  // namespace utilyk_validacao

using namespace utilyk_validacao;

bool ValidaEmpRef(TEdit_Codigo_Search_KVT* prCodEmp, TEdit_Date_Padrao_KVT* prDataIni,
                  TEdit_Date_Padrao_KVT* prDataFim) {
  if (prCodEmp == nullptr || prDataIni == nullptr || prDataFim == nullptr)
    throw Exception("Validação de empresa e período sem os campos da tela.");
  prDataIni->CompletaData();
  prDataFim->CompletaData();
  if (prCodEmp->GetListaSelecionados().empty()) {
    DlgWarOk("Deve ser selecionada no minimo uma empresa!");
    return false;
  }
  const bool wIniAtivo = Ativo(prDataIni);
  const bool wFimAtivo = Ativo(prDataFim);
  if ((prDataIni->GetTextoAnoMesDia().empty() && wIniAtivo) || (prDataFim->GetTextoAnoMesDia().empty() && wFimAtivo)) {
    DlgWarOk("A data inicial e final devem ser informadas!");
    return false;
  }
  if (wIniAtivo) {
    if (TamanhoInvalido(prDataIni)) {
      DlgWarOk("Data inicial inválida!");
      Foca(prDataIni);
      return false;
    }
    if (!ValidaDataEdit(prDataIni)) return false;
  }
  if (wFimAtivo) {
    if (TamanhoInvalido(prDataFim)) {
      DlgWarOk("Data final inválida!");
      Foca(prDataFim);
      return false;
    }
    if (!ValidaDataEdit(prDataFim)) return false;
  }
  if (wIniAtivo && wFimAtivo && prDataFim->GetAnoMesDia(true) < prDataIni->GetAnoMesDia(false)) {
    DlgWarOk("Data final menor que a data inicial!");
    Foca(prDataFim);
    return false;
  }
  return true;
}

bool VerificaAniversario(int prIdade, TDateTime prDataNasc, TDateTime prDataLanc) {
  int an, mn, dn, al, ml, dl;
  DecodeDate(prDataNasc, an, mn, dn);
  DecodeDate(prDataLanc, al, ml, dl);
  const int wAnos = al - an;
  return wAnos > prIdade || (wAnos == prIdade && (mn < ml || (mn == ml && dn <= dl)));
}

bool TIndicadorOrigemSped::ValidaOrigemProcesso(int prIndicadorOrigem, TCustomEdit* prEditNumProc) {
  if (prIndicadorOrigem != 0 || prEditNumProc == nullptr || !Trim(prEditNumProc->Text()).empty()) return false;
  DlgWarOk("Para indicador de origem '0 - Sefaz' é obrigatório o número do processo!");
  Foca(prEditNumProc);
  return true;
}

void SetRequeredCamposNaAlteracaoSN(TFieldsContainer* prFC, TEdit_Codigo_Search_KVT* prEdChave) {
  if (!prFC) return;
  const bool wRequerido = prEdChave && prEdChave->GetCodigo() > 0;
  TFieldList& wCampos = prFC->Fields();
  for (int i = 0; i < wCampos.Count(); ++i) {
    TFieldListItems* w = wCampos.Items(i);
    const std::string wNome = UpperCase(w->Name);
    if (wNome == "BDCHAVE" || wNome == "BDORDEM") w->Requerido = wRequerido;
  }
}

void ExecutaSearchEdit_Codigo(TComponent* prOwner) {
  if (prOwner == nullptr) return;
  for (int i = 0; i < prOwner->ComponentCount(); ++i) {
    auto* w = dynamic_cast<TEdit_Codigo_Search_KVT*>(prOwner->Components(i));
    if (w == nullptr || w->GetCodigo() <= 0) continue;
    const bool wAnterior = w->AceitaNaoCadastrado();
    w->SetAceitaNaoCadastrado(true);
    try {
      w->ExecutaSearch();
    } catch (...) {
      w->SetAceitaNaoCadastrado(wAnterior);
      throw;
    }
    w->SetAceitaNaoCadastrado(wAnterior);
  }
}

namespace {
TEstadoTeclado* gEstadoTecladoUtilYK = nullptr;
}

TEstadoTeclado* SetEstadoTeclado(TEstadoTeclado* prEstado) {
  TEstadoTeclado* w = gEstadoTecladoUtilYK;
  gEstadoTecladoUtilYK = prEstado;
  return w;
}

bool GetClicou(int prKey) {
  return gEstadoTecladoUtilYK != nullptr && (gEstadoTecladoUtilYK->GetKeyState(prKey) & 0x80) != 0;
}

std::string GetASCIIChars(const std::string& prText) {
  std::string r;
  size_t i = 0;
  while (i < prText.size()) {
    const char32_t c = ProximoCaractere(prText, i);
    const bool wMantem = (c >= 33 && c <= 123) || c == 125 || c == 126 || (c >= 161 && c <= 255);
    AcrescentaUTF8(r, wMantem ? c : U' ');
  }
  return r;
}

std::string GetMascaraCodigoGiaSP(int prCodigo) {
  std::string w = PadLeft(IntToStr(prCodigo), 5, '0');
  return w.substr(0, 3) + "." + w.substr(3);
}

std::string VerificaTamanhoEmail(const std::string& prEmail, int prLength) {
  std::string w = prEmail;
  const size_t wMax = prLength < 0 ? 0 : static_cast<size_t>(prLength);
  while (w.size() > wMax) {
    size_t p = w.rfind(',');
    if (p == std::string::npos) p = w.rfind(';');
    if (p == std::string::npos) break;
    w.resize(p);
  }
  if (w.size() > wMax) w.resize(wMax);
  return w;
}

std::string StrZero(Currency prNum, int prPos, int prCasas) {
  const bool wNegativo = prNum < Currency(0);
  std::string w = RoundCurrency(wNegativo ? -prNum : prNum, prCasas).ToFixed(prCasas, '.');
  w = PadLeft(w, wNegativo ? prPos - 1 : prPos, '0');
  return wNegativo ? "-" + w : w;
}

double GetArredonda(double prValor, int prDecimais) { return ArredondaTexto(prValor, prDecimais); }

Currency GetArredonda(Currency prValor) { return TNumeric_KVT::GetArredonda(prValor, 2); }

bool ExisteFiscalIni() {
  std::error_code e;
  return std::filesystem::exists(std::filesystem::path(TAmbiente::GetPastaPrograma()) / "BDCLI" / "fiscal.ini", e);
}

bool LancaApuracaoRH(TComponent* prOwner, int prRef, int prCodEmp, TTipoModApuracao prTipoApuracao) {
  std::unique_ptr<TSQLMGR> wSQL(TSQLMGR::CreateMgr(prOwner));
  wSQL->CommandText("SELECT BDDATAOBRIGREINF FROM SP_CONSULTAEMPRESAS_SIS(" + IntToStr(prRef) + ", " +
                    IntToStr(prCodEmp) + ", NULL)");
  TTipoModApuracao wModelo = tmaBlocoP;
  if (!wSQL->Eof() && !wSQL->FN("BDDATAOBRIGREINF").IsNull()) {
    const TDateTime wData = wSQL->FN("BDDATAOBRIGREINF").AsDateTime();
    const int wInicio = wData <= EncodeDate(2017, 12, 31) ? 201801 : DateToRef(wData);
    wModelo = prRef >= wInicio ? tmaReinf : tmaBlocoP;
  }
  return wModelo == prTipoApuracao;
}

bool GetTemContasLancESR(int prContaDebito, int prContaCredito, TTipoOnlineNat prTipoNat) {
  switch (prTipoNat) {
    case ttoTTBRUTOCRED:
    case ttoIOF:
    case ttoTARIFAS:
    case ttoVLRLIQUIDO:
      return true;
    case ttoLan:
    case ttoICMS:
    case ttoPIS:
    case ttoIPI:
    case ttoCOFINS:
    case ttoICMSST:
    case ttoISS:
      return prContaDebito != 0 && prContaCredito != 0;
    default:
      return prContaDebito != 0 || prContaCredito != 0;
  }
}

void OKA_BASE_TTABINFRETE::GetPreencheComboBox(TDAOFactory* prDAO, TDateTime prDate,
                                               TTipoComboIndFrete prTipoIndFrete) {
  if (prDAO == nullptr) return;
  std::string wSQL;
  if (prTipoIndFrete == tifD100) {
    wSQL = "SELECT * FROM OKA_BASE_TTABINFRETE WHERE BDORDEMFRETE IN (5,6,7,8)";
  } else if (prDate > TDateTime()) {
    wSQL = "SELECT * FROM OKA_BASE_TTABINFRETE WHERE BDVALIDADE ";
    if (DateOf(prDate) <= EncodeDate(2012, 6, 30)) wSQL += " = '30-JUN-2012'";
    else if (DateOf(prDate) <= EncodeDate(2017, 12, 31)) wSQL += " = '31-DEC-2017'";
    else wSQL += "IS NULL";
  }
  if (wSQL.empty()) return;
  prDAO->CommandText(wSQL);
  prDAO->SetIndexFieldNamesProperty("BDORDEMFRETE");
}

}  // namespace escrita
