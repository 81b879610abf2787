#pragma once
// The Sefinnet declarations of Florianópolis: fixed-width text files of five kinds chosen for the
// whole run (DES: services issued and received with the invoice booklets; GIF_PJ, GIF_ST, GIF_AJUSTE:
// the month's totals by activity; GIF_SS: the totals of the screen's period with the notes and the
// partners), one file per company and month (GIF_SS: per company).

#include <string>
#include <vector>

#include "export/iss/uExportacoesMunicipaisDBMGR.h"

namespace escrita {

class TSQLMGR;

enum class TipoExp { DES = 0, GIF_PJ = 1, GIF_ST = 2, GIF_AJUSTE = 3, GIF_SS = 4 };

class TExportacaoSefinnetMGR : public TExportacoesMunicipaisDBMGR {
  KVT_CLASS(TExportacaoSefinnetMGR, TExportacoesMunicipaisDBMGR)

public:
  using TExportacoesMunicipaisDBMGR::TExportacoesMunicipaisDBMGR;

  // On the SQL-only set-up ("dmKVTConsulta", "TBSQL", "TSQL").
  static TExportacaoSefinnetMGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;
  void Exportar(TObjExpMunicipal& prObj) override;

  // Leave out the service entries generated from payroll.
  void SetNaoExpRPA(bool prValor) { FNaoExpRPA = prValor; }
  // The kind of the combo's item (1 to 4; anything else, or no combo: DES) and the item index (0
  // without a combo).
  TipoExp GetTipoExp() const;
  int GetcbTipoExportacao() const;

  // The service query of FEmpAtu (the item's dates; GIF_SS the screen's period).
  std::string GetSQL(const std::string& prWhere = std::string());
  std::string GetSQLAjustes();
  std::string GetSQLTalonarios();
  std::string GetSQLSocios();

  // "1,2,3,5" as "1-3,5": runs of consecutive numbers as first-last, a run of two at the very end
  // with ","; an element that is not a whole number is left out and named in prForaDaLista.
  static std::string FormataListaNotas(const std::string& prLista, std::vector<std::string>* prForaDaLista = nullptr);

private:
  struct TTotal {
    std::string Emp, Ref, Atividade, Cfps, Cst, Aliquota;
    Currency Contabil, Base, ISS;
    std::string Notas, Canceladas;
    bool TemCanceladas = false;
  };
  // The item's records in their lists, then the file (answers false when no file is due).
  bool GeraArquivo(TSQLMGR& prServicos);
  std::string RegistroC(TSQLMGR& q);
  std::string RegistroP(TSQLMGR& q, const std::string& x);
  std::string RegistroE(TSQLMGR& q, bool prPJ);
  std::string RegistroR(TSQLMGR& q);
  std::string RegistroI(TSQLMGR& q, bool prSemServicos, const std::string& prCanceladas);
  std::string RegistroJ(TSQLMGR& q, const TTotal& t);
  std::string RegistroN(TSQLMGR& q);
  std::string Lista(const std::string& prLista);
  std::string NomeArquivo() const;
  const char* NomeTipo() const;

  bool FNaoExpRPA = false;
  TipoExp FTipoExp = TipoExp::DES;
  std::vector<TTotal> FTotais;
};

}  // namespace escrita
