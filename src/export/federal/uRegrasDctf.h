#pragma once
// The DCTF's rules for revenue codes, periods and taxes: the codes the declaration accepts (the 8301
// rule), the codes declared per establishment, with the SCP variation or by the incorporating
// company, the periodicity and period characters of the file, the step back of a reference, and the
// reverse mappings used when another program's file is read. Pure functions of their arguments.

#include <string>

namespace escrita::dctf {

// The code left-padded with "0" to 4 digits ("561" -> "0561").
std::string CodigoReceita4(const std::string& prCodigo);

// Whether the declaration of reference prPeriodo (YYYYMM) accepts revenue code prCodigo with
// variation prVariacao. prAvisar tells, on a refusal, whether the code is unknown (the caller warns
// "Código da Receita Inválido."): 8301 without variation 3 after 202400 is refused silently.
bool GetCodigoValido(const std::string& prCodigo, const std::string& prVariacao, int prPeriodo, bool& prAvisar);

// The tax is declared per establishment: codes 0668, 0676, 0838, 1020, 1097, 5123, or the tax-type
// export code 9.
bool GetImpostoNaoCentralizado(int prCodRec, const std::string& prTipoImposto);

// The revenue code and row variation take the SCP variation ("08").
bool IsCodigoSCP(int prCodRec, int prVariacao);
// Group "10" debts of the incorporating company (written without the incorporated CNPJ).
bool IsCodigoIncorporadora(int prCodRec, int prVariacao);
// The revenue codes whose debts are not declared from 202305 on.
bool IsCodigoForaAposAbril2023(int prCodRec);

// The periodicity letter of a tax's assessment periodicity: 0 "S", 1-3 "X", 4-5 "Q", 6 "M", 7-9 "T",
// 12 "D", other " ".
std::string GetPeriodicidade(int prPerApuracao);
// The two characters of the period within the month: 1/4 "01", 2/5 "02", 3 "03", 12 the 7th and 8th
// characters of prReferenciaTexto, other "00".
std::string GetPeriodicidade2(int prPerApuracao, const std::string& prReferenciaTexto);
// The period within the year of the declaration prPeriodo for period code prCodPeriodo, prMeses
// months back: the month (codes 2-7, 14), the quarter (8-10) or the semester (11), else blanks.
std::string GetPeriodoApuracao(int prCodPeriodo, int prPeriodo, int prMeses);

// prReferencia (YYYYMM) stepped back prMeses months; "Referência inválida!" when it has not six digits.
int DecRef(int prReferencia, int prMeses);

// The hand-off's periodicity ordinal of a period code, and the tax name of a tax group.
int GetTipoPeriodo(int prCodPeriodo);
std::string GetNomeImposto(int prGrupo);

// Reverse mappings of the letters of a DCTF file.
int SetPeriodicidade(const std::string& prLetra);
int SetPeriodoApuracao(const std::string& prLetra);
std::string SetCodPeriodo(const std::string& prLetra, const std::string& prDia);

}  // namespace escrita::dctf
