#pragma once
// The digital files for the federal validator (layouts of ADE Cofis 15/2001, "Sinco", and ADE
// Cofis 55/2009, "Per/Dcomp"): for each month of the period twenty registers in a fixed order
// (4.3.1 to 4.3.10, 4.4.1, 4.4.2 and, in the Per/Dcomp layout, 4.10.x and 4.11.x), then 4.9.1,
// 4.9.4 and 4.9.5 once for the period. Each register opens the rows of its database procedure (or
// writes again the rows the register before it opened) and lays one fixed-width line out per row.
//
// The lines go to one file per company, reference month and register ("SVA_<company in six
// digits>_<AAAAMM>_<register>.TXT", the register with underscores, 4_3_1 ...; the registers 4.9.x
// "SVA_<company>_<first AAAAMM>_<last AAAAMM>_<register>.TXT"), Windows-1252, CR LF, dates
// DDMMYYYY; each file is written whole when its register ends. A cancel is read after each
// register: what was written stays. Nothing is written to the database.

#include <map>
#include <string>
#include <vector>

#include "export/uIntegracao_Empresa_DataIniFim_DBMGR.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TClientDataSet;
class TGeradorExportacao_KVT;
class TGroupEndExportacao_KVT;
class TGroupHeaderExportacao_KVT;
class TfrStatusProcesso;

class TExportacaoSVADBMGR : public TIntegracao_Empresa_DataIniFim_DBMGR {
  KVT_CLASS(TExportacaoSVADBMGR, TIntegracao_Empresa_DataIniFim_DBMGR)

public:
  using TIntegracao_Empresa_DataIniFim_DBMGR::TIntegracao_Empresa_DataIniFim_DBMGR;
  ~TExportacaoSVADBMGR() override;

  // ("dmKVTConsulta", "tbTExporta", "TEMPRESAS").
  static TExportacaoSVADBMGR* CreateMgr(TComponent* prOwner);
  // The base's; the six products 1, no generator objects, layout Sinco, counters 0.
  bool Inicializa() override;

  // Runs the whole export; tells by dialogs (the cancel and error messages, then "Nenhum arquivo
  // exportado!", "Exportação realizada com sucesso!" or, after a cancel or an error, the files
  // written).
  void Execute() override;

  void SetGeradorExportacao(TGeradorExportacao_KVT* pr) { FGerador = pr; }
  TGeradorExportacao_KVT* GetGeradorExportacao() const { return FGerador; }
  void SetGroupHeaderExportacaoEmp(TGroupHeaderExportacao_KVT* pr) { FGrupoEmp = pr; }
  void SetGroupHeaderExportacaoRef(TGroupHeaderExportacao_KVT* pr) { FGrupoRef = pr; }
  void SetGroupHeaderExportacaoTipoReg(TGroupHeaderExportacao_KVT* pr) { FGrupoTipoReg = pr; }
  void SetGroupEndExportacao(TGroupEndExportacao_KVT* pr) { FGrupoFim = pr; }
  // The layout (TTTipoExportacaoSVA: 0 Sinco, 1 Per/Dcomp).
  void SetTipoExp(int pr) { FTipoExp = pr; }
  int GetTipoExp() const { return FTipoExp; }
  void SetFirstHeader(bool pr) { FFirstHeader = pr; }
  bool GetFirstHeader() const { return FFirstHeader; }
  void SetTipoRegFixo(const std::string& pr) { FTipoRegFixo = pr; }
  const std::string& GetTipoRegFixo() const { return FTipoRegFixo; }

  // The products of the screen (codes; Null: none of that kind).
  void SetProdEnergia(const Variant& pr) { FProdEnergia = pr; }
  void SetProdFrete(const Variant& pr) { FProdFrete = pr; }
  void SetProdTelecom(const Variant& pr) { FProdTelecom = pr; }
  void SetProdAgua(const Variant& pr) { FProdAgua = pr; }
  void SetProdGenerico(const Variant& pr) { FProdGenerico = pr; }
  void SetProdServico(const Variant& pr) { FProdServico = pr; }

  // The reference of the monthly pass under way (0: the queries take the date range).
  void SetRefAtu(int pr) { FRefAtu = pr; }
  int GetRefAtu() const { return FRefAtu; }

  // The query a register with a query of its own opens now ("4.3.1", "4.10.4", "4.9.5" ...): its
  // text, with "?" for each value, and the values in order. Empty text for a register that writes
  // the rows of another.
  struct TConsultaRegistro {
    std::string SQL;
    std::vector<Variant> Valores;
  };
  TConsultaRegistro Consulta(const std::string& prRegistro) const;

  // ---- what the last run did ----
  const std::vector<std::string>& GetArquivosGravados() const { return FArquivos; }
  // Lines written per register, in the order the registers first wrote ("4.3.1" ...).
  const std::vector<std::pair<std::string, int>>& GetLinhasPorRegistro() const { return FLinhas; }
  // Negative amounts written without their sign, per register.
  const std::map<std::string, int>& GetNegativosPorRegistro() const { return FNegativos; }
  int GetTotalLinhas() const;
  bool GetCancelado() const { return FCancelado; }
  // The error that ended the run (empty when none).
  const std::string& GetFalha() const { return FFalha; }
  // The screen's products and services the item registers gathered, in order.
  const std::vector<std::string>& GetListaProdutos() const { return FLista; }

  static std::string NomeArquivo(int prEmpresa, const std::string& prReferencia, const std::string& prTipoReg);

private:
  struct TCampo;
  class TSaida;
  void ExportaMovimento(int prRef);
  bool CanceladoApos(const std::string& prMensagem);
  void Registro(const std::string& prRegistro, const std::string& prTipoRegFixo, bool prSoPerDcomp,
                const std::string& prRotuloPreparo, const std::string& prRotuloExporta);
  // Writes a register's lines from its query's rows as they come, none kept; a register of the
  // screen's products reads them on the way (prProdutos).
  void Escreve(const std::string& prRegistro, const std::vector<TCampo>& prCampos, const TConsultaRegistro& prConsulta,
               bool prProdutos);
  std::vector<TCampo> Campos(const std::string& prRegistro) const;
  void VerificaProdutosTela(const char* const* prColunas, int prN, const char* prCodigo);
  void AddLista(const std::string& prCodigo);
  std::string RetListaProd() const;
  Variant CondicaoEmpresa() const;
  std::vector<int> Empresas() const;
  int RefIni() const;
  int RefFim() const;
  void Progresso();

  TGeradorExportacao_KVT* FGerador = nullptr;              // handed
  TGroupHeaderExportacao_KVT* FGrupoEmp = nullptr;         // handed
  TGroupHeaderExportacao_KVT* FGrupoRef = nullptr;         // handed
  TGroupHeaderExportacao_KVT* FGrupoTipoReg = nullptr;     // handed
  TGroupEndExportacao_KVT* FGrupoFim = nullptr;            // handed
  int FTipoExp = 0;
  bool FFirstHeader = false;
  std::string FTipoRegFixo;
  Variant FProdEnergia, FProdFrete, FProdTelecom, FProdAgua, FProdGenerico, FProdServico;
  int FRefAtu = 0;
  int wContTotal = 0;
  int wContAtual = 0;
  std::vector<std::string> FLista;
  // The query of the last register that has one: the registers without a query of their own
  // write its rows again.
  TConsultaRegistro FConsultaAnterior;
  TClientDataSet* FDados = nullptr;  // owned
  TfrStatusProcesso* FBarra = nullptr;
  std::vector<std::string> FArquivos;
  std::vector<std::pair<std::string, int>> FLinhas;
  std::map<std::string, int> FNegativos;
  bool FCancelado = false;
  std::string FFalha;
};

}  // namespace escrita
