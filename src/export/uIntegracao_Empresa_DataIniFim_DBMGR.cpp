#include "export/uIntegracao_Empresa_DataIniFim_DBMGR.h"

#include <zip.h>

#include <filesystem>
#include <system_error>

#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {

namespace uIntegracao_Empresa_DataIniFim_DBMGR_ {

// The reason libzip gives for an archive that failed, or for an error code.
std::string MotivoZip(zip_t* prZip) {
  const char* w = prZip ? zip_strerror(prZip) : nullptr;
  return w ? std::string(w) : std::string();
}

std::string MotivoZip(int prCodigo) {
  zip_error_t wErro;
  zip_error_init_with_code(&wErro, prCodigo);
  std::string w = zip_error_strerror(&wErro);
  zip_error_fini(&wErro);
  return w;
}

}  // namespace uIntegracao_Empresa_DataIniFim_DBMGR_

TIntegracao_Empresa_DataIniFim_DBMGR::~TIntegracao_Empresa_DataIniFim_DBMGR() {
  SetDataIni(nullptr);
  SetDataFim(nullptr);
}

TIntegracao_Empresa_DataIniFim_DBMGR* TIntegracao_Empresa_DataIniFim_DBMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TIntegracao_Empresa_DataIniFim_DBMGR>(prOwner, "dmKVTConsulta", "tbTExporta", "TEMPRESAS", 0, tpTable,
                                                       "");
}

bool TIntegracao_Empresa_DataIniFim_DBMGR::Inicializa() {
  const bool w = TIntegracao_Empresa_Padrao_KVT_MGR::Inicializa();
  SetDataIni(nullptr);
  SetDataFim(nullptr);
  RefAtu = 0;
  return w;
}

void TIntegracao_Empresa_DataIniFim_DBMGR::SetDataIni(TEdit_Date_Padrao_KVT* prEdit) {
  TrocaReferencia(this, FDataIni, prEdit);
}

void TIntegracao_Empresa_DataIniFim_DBMGR::SetDataFim(TEdit_Date_Padrao_KVT* prEdit) {
  TrocaReferencia(this, FDataFim, prEdit);
}

void TIntegracao_Empresa_DataIniFim_DBMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TIntegracao_Empresa_Padrao_KVT_MGR::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FDataIni) FDataIni = nullptr;
  if (prComponent == FDataFim) FDataFim = nullptr;
}

void TIntegracao_Empresa_DataIniFim_DBMGR::GravaEmpresasTabelaTemporaria() { GravaEmpresasTabelaTemporaria(FCodEmp); }

void TIntegracao_Empresa_DataIniFim_DBMGR::GravaEmpresasTabelaTemporaria(const TEdit_Codigo_Search_KVT* prCodEmp) {
  TConexaoBanco& c = TConexaoBanco::Atual();
  TEscopoTransacao wTransacao(c);
  c.ExecSQL("delete from TMP_EMPRESAS_SELECT");
  if (prCodEmp) {
    const std::vector<int> wCodigos = prCodEmp->GetListaSelecionados();
    if (!wCodigos.empty()) {
      TTextoSQL w("insert into TMP_EMPRESAS_SELECT (BDCODEMP) select e.BDCODEMP from TEMPRESAS e where ");
      w << prCodEmp->GetSQLMultiSelectString("e.BDCODEMP");
      c.ExecSQL(w.Texto());
    }
  }
  wTransacao.Commit();
}

std::string TIntegracao_Empresa_DataIniFim_DBMGR::CaminhoDestino(const std::string& prNome) const {
  std::string wPasta = FArquivo ? Trim(FArquivo->Text()) : std::string();
  if (wPasta.empty()) return prNome;
  if (wPasta.back() != '/' && wPasta.back() != '\\') wPasta += '/';
  return wPasta + prNome;
}

std::string TIntegracao_Empresa_DataIniFim_DBMGR::NomeZip(const std::string& prArquivo, const std::string& prZip) {
  std::filesystem::path w(prZip.empty() ? prArquivo : prZip);
  w.replace_extension(".zip");
  return w.string();
}

std::string TIntegracao_Empresa_DataIniFim_DBMGR::CompactaArquivo(const std::string& prArquivo, bool prApagar,
                                                                  const std::string& prZip) {
  namespace fs = std::filesystem;
  using namespace uIntegracao_Empresa_DataIniFim_DBMGR_;
  const std::string wZip = NomeZip(prArquivo, prZip);
  std::error_code wErro;
  // A zip of that name is replaced: one that cannot be removed stops the compression.
  if (fs::exists(fs::symlink_status(wZip, wErro)) && (!fs::remove(wZip, wErro) || wErro))
    throw Exception("Erro ao apagar " + wZip);

  if (!fs::is_regular_file(prArquivo, wErro))
    throw Exception("Arquivo a compactar não encontrado: " + prArquivo);

  int wCodigo = 0;
  zip_t* wArquivoZip = zip_open(wZip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &wCodigo);
  if (!wArquivoZip) throw Exception("Erro ao criar " + wZip + ": " + MotivoZip(wCodigo));
  zip_source_t* wFonte = zip_source_file(wArquivoZip, prArquivo.c_str(), 0, -1);
  const std::string wNome = fs::path(prArquivo).filename().string();
  if (!wFonte || zip_file_add(wArquivoZip, wNome.c_str(), wFonte, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
    const std::string wMotivo = MotivoZip(wArquivoZip);
    if (wFonte) zip_source_free(wFonte);
    zip_discard(wArquivoZip);
    throw Exception("Erro ao compactar " + prArquivo + ": " + wMotivo);
  }
  if (zip_close(wArquivoZip) < 0) {
    const std::string wMotivo = MotivoZip(wArquivoZip);
    zip_discard(wArquivoZip);
    fs::remove(wZip, wErro);
    throw Exception("Erro ao compactar " + prArquivo + ": " + wMotivo);
  }
  // Only a zip that was written and closed replaces the file.
  if (prApagar && fs::exists(prArquivo, wErro) && !fs::remove(prArquivo, wErro))
    throw Exception("Erro ao apagar " + prArquivo);
  return wZip;
}

}  // namespace escrita
