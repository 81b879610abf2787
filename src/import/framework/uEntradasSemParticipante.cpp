#include "import/framework/uEntradasSemParticipante.h"

#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uEntradasSemParticipante_ {

// By the index of the entries without participant, whose expression this is: one read of the index
// when the company has none.
constexpr const char* cTem =
    "SELECT FIRST 1 1 FROM OKA_EMP_TMOVENT WHERE IIF(BDCODTER IS NULL, BDCODEMP, NULL) = ?";
// By the company's index of numbers. A document with its key is the twin of one stored without.
const std::string cEntrada = "SELECT FIRST 1 1 FROM OKA_EMP_TMOVENT WHERE BDCODEMP = ? AND BDNUMDOCINI = ? AND "
                             "BDCODTER IS NULL AND BDMODELO = ? AND COALESCE(TRIM(BDSERIE), '') = ? AND "
                             "BDDATAEMISSAO = ?";
const std::string cEntradaSemChave = cEntrada + " AND COALESCE(TRIM(BDCHAVENFE), '') = ''";

}  // namespace uEntradasSemParticipante_

bool TEntradasSemParticipante::Gravada(TConexaoBanco& prCon, int prCodEmp, int prModelo, const std::string& prSerie,
                                       long long prNumero, TDateTime prEmissao, bool prComChave) {
  using namespace uEntradasSemParticipante_;
  if (prModelo <= 0 || prNumero < 0 || prEmissao.Value <= 0) return false;
  auto it = FTem.find(prCodEmp);
  if (it == FTem.end()) it = FTem.emplace(prCodEmp, !prCon.ConsultaRepetida(cTem, {Variant(prCodEmp)}).empty()).first;
  if (!it->second) return false;
  return !prCon
              .ConsultaRepetida(prComChave ? cEntradaSemChave : cEntrada,
                                {Variant(prCodEmp), Variant(std::to_string(prNumero)), Variant(prModelo),
                                 Variant(Trim(prSerie)), Variant(DateOf(prEmissao))})
              .empty();
}

}  // namespace escrita
