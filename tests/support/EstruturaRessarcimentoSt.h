#pragma once
// The structural check of the ICMS-ST reimbursement files (DRCST, CAT 42, ADRC-ST), written from the
// layout our export procedures state (schema/rotinas/99_ressarcimento_st.sql): every line
// "|REG|...|" of a known register with its number of fields, each field of its kind (digits,
// amounts with two decimals and a decimal comma, dates DDMMYYYY, MMYYYY months) and width; "0000"
// first and once, "9999" last with the number of lines; in a DRCST file each month's 2100 totals
// equal the sums of its 2110 lines.
//
//   EXPECT_EQ(teste::ProblemasEstruturaRessarcimentoSt(wTexto, teste::TArquivoSt::Drcst), std::vector<std::string>{});

#include <string>
#include <vector>

namespace escrita::teste {

enum class TArquivoSt { Drcst, Cat42, Adrcst };

// The problems found, one line each ("linha 3 (2110): 9 campos, o leiaute pede 10"); empty when the
// file is sound. prTexto: the file's text (CR LF line ends).
std::vector<std::string> ProblemasEstruturaRessarcimentoSt(const std::string& prTexto, TArquivoSt prTipo);

// The fields of the file's lines of register prReg, in order (without the register).
std::vector<std::vector<std::string>> LinhasRessarcimentoSt(const std::string& prTexto, const std::string& prReg);

}  // namespace escrita::teste
