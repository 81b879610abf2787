#pragma once
// The lines of the DCTF file (the fixed-width text layout the federal declaration program imports):
// the field forms (text, right-aligned, digits, amounts in centavos, phones, e-mails) and one builder
// per record from typed values: header, R01, R02, R03, the debts R10 to R12, the quota records R20,
// R30, R31, and the trailer T9. Every field is cut or filled to its width, so a record always has its
// layout's length; texts are plain ASCII (accents removed), so characters and bytes agree.

#include <string>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita::dctf {

// ---- field forms
// Cleaned of special characters, left-aligned, blank-padded and cut to prLargura.
std::string Texto(const std::string& prValor, size_t prLargura);
// Right-aligned with blanks on the left; cut to its last prLargura characters.
std::string Direita(const std::string& prValor, size_t prLargura);
// The digits of prValor left-padded with "0"; cut to its last prLargura digits.
std::string Numero(const std::string& prValor, size_t prLargura);
std::string Numero(long long prValor, size_t prLargura);
// The amount in centavos, without sign or separator, 14 digits (1.234,50 -> "00000000123450").
std::string GetValor(Currency prValor);
// The digits of a phone; more than prDigitos: the last prDigitos; fewer: blank-padded on the right.
std::string Fone(const std::string& prFone, size_t prDigitos);
// An e-mail list fitted to 40 characters: over 40, the leading whole addresses (with their
// separators) that fit; then ";" and "/" become ",".
std::string Email40(const std::string& prEmail);
// DDMMYYYY and YYYYMMDD of a date; zeros when it is empty.
std::string DataDMA(TDateTime prData);
std::string DataAMD(TDateTime prData);

// ---- identification records
// What every record after the header starts with: the record code, the matrix CNPJ (digits, 14),
// the declaration's reference, its situation and the event date (YYYYMMDD, zeros when the situation
// is 0).
struct TDeclaracaoDctf {
  std::string CNPJMatriz;  // digits or punctuated
  int Periodo = 0;         // YYYYMM
  int Situacao = 0;
  TDateTime DataEvento;
  int TpDeclaracao = 0;    // 0 first declaration, 1 rectifying
  std::string NumRecibo;
  // The width of phones: 9 after 201407, else 8.
  size_t DigitosFone() const { return Periodo > 201407 ? 9 : 8; }
};
std::string Prefixo(const char* prRegistro, const TDeclaracaoDctf& prDecl);

// Header (374 characters).
std::string Cabecalho(const TDeclaracaoDctf& prDecl, const std::string& prNome, const std::string& prUF);

// R01 (86 characters after 201407, 85 up to it), from its already decided characters.
struct TDadosR01 {
  std::string CodLucro;      // one character ("9" in the 2025-03 mode)
  int CodQual = 0;
  bool LevBalanco = false, ComDebSCP = false;
  bool Modo202503 = false;
  // after 201407
  bool OptanteSimples = false;
  std::string OptanteCPRB = "0";
  int PJInativa = 0;
  std::string CriterioVariacao = "0";
  std::string RegimePisCofins = "0";
  std::string SituacaoMes = "4";
  int Lei12973 = 0;
  // up to 201407
  bool DctfSemAnoAnt = false;
  int CriVarMCam = 0;
  std::string MesesDebito = "000000000000";
  bool IniAtvMesDec = false;
};
std::string R01(const TDeclaracaoDctf& prDecl, const TDadosR01& prDados);

// R02 (390 characters with 9-digit phones): the matrix's registration.
struct TDadosR02 {
  std::string Nome, Logradouro, Endereco, Numero, Complemento, Bairro, Cidade, UF, CEP, DDD, Fone, DDDFax, Fax, Email;
};
std::string R02(const TDeclaracaoDctf& prDecl, const TDadosR02& prDados);

// R03 (343 characters with 9-digit phones): the responsible partner and the accountant.
struct TDadosR03 {
  std::string NomeSocio, CPFSocio, DDDSocio, FoneSocio, DDDFaxSocio, FaxSocio, EmailSocio;
  std::string NomeContador, CPFContador, CRCContador, UFContador, DDDContador, FoneContador, DDDFaxContador,
      FaxContador, EmailContador;
};
std::string R03(const TDeclaracaoDctf& prDecl, const TDadosR03& prDados);

// T9 (102 characters): prLinhas counts every line of the file, this one included.
std::string T9(const TDeclaracaoDctf& prDecl, int prLinhas);

// ---- debts
// The fields R10, R11 and R12 share after their record code (positions 4 to 70).
struct TChaveDebito {
  std::string GrupoTributo;       // 2
  std::string CodigoReceita;      // 4 + 2 (code and variation)
  std::string Periodicidade;      // 1
  std::string AnoPeriodo;         // 4
  std::string MesPeriodo;         // 2
  std::string DiaPeriodo;         // 2
  std::string OrdemEstabelecimento = "000000";
  std::string CNPJIncorporacao = "00000000000000";
};
std::string R10(const TDeclaracaoDctf& prDecl, const TChaveDebito& prChave, Currency prValorDebito, bool prQuota,
                const std::string& prDebitoSCPINC);
struct TPagamentoDctf {
  TDateTime PeriodoApuracao;
  std::string CNPJDARF;
  std::string CodigoReceitaDARF;
  TDateTime DataVencimento;
  std::string NumReferencia;
  Currency Principal, Multa, Juros, PagoDebito;
};
std::string R11(const TDeclaracaoDctf& prDecl, const TChaveDebito& prChave, const TPagamentoDctf& prPgto);
std::string R12(const TDeclaracaoDctf& prDecl, const TChaveDebito& prChave, Currency prCompensado,
                const std::string& prFormalizacao, const std::string& prNumProcesso);

// ---- quotas (R20 and R30 share positions 1 to 69)
std::string R20(const TDeclaracaoDctf& prDecl, const TChaveDebito& prChave, Currency prValorTrimestre, int prQtdQuotas,
                const std::string& prIndicador);
std::string R30(const TDeclaracaoDctf& prDecl, const TChaveDebito& prChave, int prQuota);
// The payment of a quota, from its R30 line.
std::string R31(const std::string& prR30, const TPagamentoDctf& prPgto);

// The width of each record as the layout gives it (0: not a record of the file).
size_t LarguraRegistro(const std::string& prCodigo, int prPeriodo);

}  // namespace escrita::dctf
