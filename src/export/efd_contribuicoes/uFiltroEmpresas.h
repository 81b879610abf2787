#pragma once
// The company filters of an EFD Contribuições run, kept as typed codes and written into SQL only
// with the alias of the statement that needs them: no caller text ever reaches a statement.

#include <string>
#include <vector>

namespace escrita {
class TTextoSQL;
}

namespace escrita::contribuicoes {

struct TFiltroEmpresas {
  enum TModo : int {
    fmEmpresas,         // BDCODEMP in (codes)
    fmSCP,              // BDCODEMPSCP in (codes): the documents an ostensive company keeps for an SCP
    fmEmpresasSemSCP,   // BDCODEMP in (codes) and no SCP (BDCODEMPSCP 0 or null)
    fmTemporaria        // BDCODEMP in the companies of TMP_EMPRESAS_SELECT
  };
  std::vector<int> Codigos;
  TModo Modo = fmEmpresas;

  static TFiltroEmpresas Empresas(std::vector<int> prCodigos) { return {std::move(prCodigos), fmEmpresas}; }
  static TFiltroEmpresas SCP(std::vector<int> prCodigos) { return {std::move(prCodigos), fmSCP}; }
  static TFiltroEmpresas SemSCP(std::vector<int> prCodigos) { return {std::move(prCodigos), fmEmpresasSemSCP}; }
  static TFiltroEmpresas Temporaria() { return {{}, fmTemporaria}; }

  // No condition at all (every company): an empty code list outside the temporary table.
  bool Vazio() const { return Modo != fmTemporaria && Codigos.empty(); }
  // The codes joined by ", " ("501, 502").
  std::string Lista() const;
  // The condition on the columns of prAlias ("" for the bare columns), in parentheses; empty when
  // Vazio.
  std::string Condicao(const std::string& prAlias = "") const;
  // Appends Condicao to a statement.
  void Escreve(TTextoSQL& prSQL, const std::string& prAlias = "") const;
  bool operator==(const TFiltroEmpresas&) const = default;
};

}  // namespace escrita::contribuicoes
