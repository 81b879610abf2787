#include "export/federal/uRegistrosDctf.h"

#include <cctype>

#include "platform/kvt/String_KVT.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::dctf {

namespace uRegistrosDctf_ {

std::string Brancos(size_t n) { return std::string(n, ' '); }
std::string Zeros(size_t n) { return std::string(n, '0'); }
std::string SoDigitos(const std::string& s) {
  std::string w;
  for (char c : s)
    if (c >= '0' && c <= '9') w += c;
  return w;
}
std::string UmZero(bool b) { return b ? "1" : "0"; }
// The reference's first day.
TDateTime PrimeiroDia(int prPeriodo) { return EncodeDate(prPeriodo / 100, prPeriodo % 100, 1); }

}  // namespace uRegistrosDctf_

using namespace uRegistrosDctf_;

// ---- field forms

std::string Texto(const std::string& prValor, size_t prLargura) {
  std::string w;
  for (char c : RemoveAcentos(prValor)) {
    const auto u = static_cast<unsigned char>(c);
    w += u >= 32 && u < 127 ? c : ' ';
  }
  w = Trim(w);
  if (w.size() > prLargura) w.resize(prLargura);
  return w + Brancos(prLargura - w.size());
}

std::string Direita(const std::string& prValor, size_t prLargura) {
  std::string w = Texto(prValor, prValor.size() + prLargura);
  w = Trim(w);
  if (w.size() > prLargura) w = w.substr(w.size() - prLargura);
  return Brancos(prLargura - w.size()) + w;
}

std::string Numero(const std::string& prValor, size_t prLargura) {
  std::string w = SoDigitos(prValor);
  if (w.size() > prLargura) w = w.substr(w.size() - prLargura);
  return Zeros(prLargura - w.size()) + w;
}

std::string Numero(long long prValor, size_t prLargura) { return Numero(std::to_string(prValor < 0 ? -prValor : prValor), prLargura); }

std::string GetValor(Currency prValor) { return Numero(prValor.ToFixed(2, ','), 14); }

std::string Fone(const std::string& prFone, size_t prDigitos) {
  std::string w = SoDigitos(prFone);
  if (w.size() > prDigitos) return w.substr(w.size() - prDigitos);
  return w + Brancos(prDigitos - w.size());
}

std::string Email40(const std::string& prEmail) {
  std::string w = Trim(prEmail);
  if (w.size() > 40) {
    // The end of each whole address: the at sign and the run of name characters after it.
    size_t wFim = 0;
    for (size_t p = w.find('@'); p != std::string::npos; p = w.find('@', p + 1)) {
      size_t e = p + 1;
      while (e < w.size() && (std::isalnum(static_cast<unsigned char>(w[e])) || w[e] == '-' || w[e] == '_' || w[e] == '.'))
        ++e;
      if (e > 40) break;
      wFim = e;
    }
    w = w.substr(0, wFim);
  }
  for (char& c : w)
    if (c == ';' || c == '/') c = ',';
  if (w.size() > 40) w.resize(40);
  return w + Brancos(40 - w.size());
}

std::string DataDMA(TDateTime prData) { return prData.IsEmpty() ? Zeros(8) : FormatDateTime("ddmmyyyy", prData); }
std::string DataAMD(TDateTime prData) { return prData.IsEmpty() ? Zeros(8) : FormatDateTime("yyyymmdd", prData); }

// ---- identification records

std::string Prefixo(const char* prRegistro, const TDeclaracaoDctf& prDecl) {
  return std::string(prRegistro) + Numero(prDecl.CNPJMatriz, 14) + Numero(prDecl.Periodo, 6) +
         Numero(prDecl.Situacao, 1) + (prDecl.Situacao != 0 ? DataAMD(prDecl.DataEvento) : Zeros(8));
}

std::string Cabecalho(const TDeclaracaoDctf& d, const std::string& prNome, const std::string& prUF) {
  const bool wNovo = d.Periodo > 201407;
  const TDateTime wIni = PrimeiroDia(d.Periodo);
  std::string w = "DCTFM" + Brancos(7) + Numero(d.Periodo / 100, 4) + (wNovo ? "1930" : "0000") +
                  Numero(d.TpDeclaracao, 1) + Numero(d.CNPJMatriz, 14) + "0" + (wNovo ? "350" : "240") +
                  Direita(prNome, 60) + Direita(prUF, 2) + Zeros(10) + "0" + Numero(d.Situacao, 2) +
                  Numero(d.Periodo, 6) + Zeros(11) + DataDMA(wIni) + DataDMA(EndOfTheMonth(wIni)) +
                  (d.Situacao != 0 ? DataDMA(d.DataEvento) : Zeros(8)) + "00" + Brancos(207) + Zeros(10);
  return w;
}

std::string R01(const TDeclaracaoDctf& d, const TDadosR01& r) {
  const TDateTime wIni = PrimeiroDia(d.Periodo);
  std::string w = Prefixo("R01", d) + "01" + Numero(d.Periodo % 100, 2) +
                  (d.Situacao == 1 ? FormatDateTime("ddmm", d.DataEvento) : FormatDateTime("ddmm", EndOfTheMonth(wIni)));
  w += d.TpDeclaracao == 1 ? "1" + Numero(Trim(d.NumRecibo), 12) : "0" + Zeros(12);
  w += r.Modo202503 ? std::string("9") : Texto(r.CodLucro, 1);
  w += Numero(r.CodQual, 2);
  w += r.Modo202503 ? std::string("00") : UmZero(r.LevBalanco) + UmZero(r.ComDebSCP);
  if (d.Periodo > 201407) {
    w += UmZero(r.OptanteSimples) + Texto(r.OptanteCPRB, 1);
    w += r.Modo202503 ? std::string("00") : Numero(r.PJInativa, 1) + Texto(r.CriterioVariacao, 1);
    w += Zeros(11);
    w += r.Modo202503 ? std::string("04") : Texto(r.RegimePisCofins, 1) + Texto(r.SituacaoMes, 1);
    w += Numero(r.Lei12973, 1) + Brancos(10);
  } else {
    w += "0" + UmZero(r.DctfSemAnoAnt) + Numero(r.CriVarMCam, 1) + Numero(r.MesesDebito, 12) +
         Texto(r.RegimePisCofins, 1) + UmZero(r.IniAtvMesDec) + Brancos(10);
  }
  return w;
}

std::string R02(const TDeclaracaoDctf& d, const TDadosR02& r) {
  const size_t n = d.DigitosFone();
  return Prefixo("R02", d) + Texto(r.Nome, 115) + "0000" + Texto(Trim(r.Logradouro + " " + r.Endereco), 40) +
         Texto(r.Numero, 6) + Texto(r.Complemento, 21) + Texto(r.Bairro, 20) + Texto(r.Cidade, 50) + Texto(r.UF, 2) +
         Texto(SoDigitos(r.CEP), 8) + Direita(SoDigitos(r.DDD), 4) + Fone(r.Fone, n) + Direita(SoDigitos(r.DDDFax), 4) +
         Fone(r.Fax, n) + Brancos(16) + Email40(r.Email) + Brancos(10);
}

std::string R03(const TDeclaracaoDctf& d, const TDadosR03& r) {
  const size_t n = d.DigitosFone();
  return Prefixo("R03", d) + Texto(r.NomeSocio, 60) + Texto(SoDigitos(r.CPFSocio), 11) +
         Direita(SoDigitos(r.DDDSocio), 4) + Fone(r.FoneSocio, n) + Brancos(5) + Direita(SoDigitos(r.DDDFaxSocio), 4) +
         Fone(r.FaxSocio, n) + Email40(r.EmailSocio) + Texto(r.NomeContador, 60) + Texto(SoDigitos(r.CPFContador), 11) +
         Texto(TString_KVT::GetTiraTodosSinais(r.CRCContador), 15) + Direita(r.UFContador, 2) + Direita(SoDigitos(r.DDDContador), 4) +
         Fone(r.FoneContador, n) + Brancos(5) + Direita(SoDigitos(r.DDDFaxContador), 4) + Fone(r.FaxContador, n) +
         Email40(r.EmailContador) + Brancos(10);
}

std::string T9(const TDeclaracaoDctf& d, int prLinhas) {
  return "T9" + Numero(d.CNPJMatriz, 14) + Numero(d.Periodo, 6) + Numero(d.Situacao, 1) +
         (d.Situacao != 0 ? DataAMD(d.DataEvento) : Zeros(8)) + Numero(prLinhas, 5) + Brancos(66);
}

// ---- debts

namespace uRegistrosDctf_ {
// Positions 4 to 70 of R10, R11 and R12.
std::string CorpoDebito(const TDeclaracaoDctf& d, const TChaveDebito& c) {
  return Prefixo("", d) + Numero(c.GrupoTributo, 2) + Numero(c.CodigoReceita, 6) + Texto(c.Periodicidade, 1) +
         Numero(c.AnoPeriodo, 4) + Direita(c.MesPeriodo, 2) + Numero(c.DiaPeriodo, 2) +
         Numero(c.OrdemEstabelecimento, 6) + Numero(c.CNPJIncorporacao, 14) + "0";
}
// Positions 4 to 69 of R20 and R30.
std::string CorpoQuota(const TDeclaracaoDctf& d, const TChaveDebito& c) {
  return Prefixo("", d) + Numero(c.GrupoTributo, 2) + Numero(c.CodigoReceita, 6) + Texto(c.Periodicidade, 1) +
         Numero(c.AnoPeriodo, 4) + Direita(c.MesPeriodo, 2) + "00" + Zeros(6) + Zeros(14);
}
}  // namespace uRegistrosDctf_

std::string R10(const TDeclaracaoDctf& d, const TChaveDebito& c, Currency prValorDebito, bool prQuota,
                const std::string& prDebitoSCPINC) {
  return "R10" + CorpoDebito(d, c) + GetValor(prValorDebito) + "0" + UmZero(prQuota) + "0" + Numero(prDebitoSCPINC, 1) +
         Brancos(10);
}

std::string R11(const TDeclaracaoDctf& d, const TChaveDebito& c, const TPagamentoDctf& p) {
  return "R11" + CorpoDebito(d, c) + DataDMA(p.PeriodoApuracao) + Numero(p.CNPJDARF, 14) + Numero(p.CodigoReceitaDARF, 4) +
         DataDMA(p.DataVencimento) + Direita(Trim(p.NumReferencia), 17) + GetValor(p.Principal) + GetValor(p.Multa) +
         GetValor(p.Juros) + GetValor(p.PagoDebito) + Brancos(10);
}

std::string R12(const TDeclaracaoDctf& d, const TChaveDebito& c, Currency prCompensado, const std::string& prFormalizacao,
                const std::string& prNumProcesso) {
  return "R12" + CorpoDebito(d, c) + GetValor(prCompensado) + Texto(prFormalizacao, 1) + Texto(prNumProcesso, 24) +
         Brancos(10);
}

std::string R20(const TDeclaracaoDctf& d, const TChaveDebito& c, Currency prValorTrimestre, int prQtdQuotas,
                const std::string& prIndicador) {
  return "R20" + CorpoQuota(d, c) + "0" + GetValor(prValorTrimestre) + "0" + "0" + Numero(prQtdQuotas, 1) +
         Numero(prIndicador, 1) + Zeros(10);
}

std::string R30(const TDeclaracaoDctf& d, const TChaveDebito& c, int prQuota) {
  return "R30" + CorpoQuota(d, c) + Numero(prQuota, 1) + Zeros(10);
}

std::string R31(const std::string& prR30, const TPagamentoDctf& p) {
  std::string w = prR30.size() >= 70 ? prR30.substr(3, 67) : Texto(prR30.size() > 3 ? prR30.substr(3) : "", 67);
  return "R31" + w + DataDMA(p.PeriodoApuracao) + Numero(p.CNPJDARF, 14) + Numero(p.CodigoReceitaDARF, 4) +
         DataDMA(p.DataVencimento) + Direita(Trim(p.NumReferencia), 17) + GetValor(p.Principal) + GetValor(p.Multa) +
         GetValor(p.Juros) + GetValor(p.PagoDebito) + Zeros(10);
}

size_t LarguraRegistro(const std::string& prCodigo, int prPeriodo) {
  const bool wNovo = prPeriodo > 201407;
  if (prCodigo == "DCTFM") return 374;
  if (prCodigo == "R01") return wNovo ? 86 : 85;
  if (prCodigo == "R02") return wNovo ? 390 : 388;
  if (prCodigo == "R03") return wNovo ? 343 : 339;
  if (prCodigo == "R10") return 98;
  if (prCodigo == "R11") return 187;
  if (prCodigo == "R12") return 119;
  if (prCodigo == "R20") return 98;
  if (prCodigo == "R30") return 80;
  if (prCodigo == "R31") return 187;
  if (prCodigo == "T9") return 102;
  return 0;
}

}  // namespace escrita::dctf
