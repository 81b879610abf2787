/*
 * Drives one layout manager through a whole run and flattens what it leaves behind into plain
 * strings that a test can compare. ExecutaTexto configures the manager, executes it, then reads
 * its import dataset, its staged entries and the findings list, in that order. The remaining
 * functions build the input, padding fields and placing them in a line before the file is written.
 */
#include "LeiautesTextoTeste.h"

#include <fstream>

#include "entries/headers/uLancamentoServicoDB.h"
#include "import/nfse/uImportacaoNFSeAbrasfDBMgr.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::teste {

namespace LeiautesTextoTeste_ {
std::string CelulaTexto(const Variant& v) {
  if (v.IsNull()) return "-";
  if (v.VarType() == TVarType::Currency) return v.AsCurrency().ToFixed(2, '.');
  if (v.VarType() == TVarType::DateTime) return FormatDateTime("dd/mm/yyyy", v.AsDateTime());
  return v.AsString();
}
}  // namespace LeiautesTextoTeste_

using namespace LeiautesTextoTeste_;

TResultadoTexto ExecutaTexto(TImportacaoNFSeMGR& m, TComponent& prDono, const std::vector<std::string>& prArquivos,
                             int prTipoISS, const std::function<void(TImportacaoNFSeMGR&)>& prDepois,
                             TTipoImportacaoAutomatica prTipo) {
  RegistraGerentesLeiauteNFSe();
  // Owned by prDono rather than by this function, since the manager still holds the pointer after
  // the return.
  auto* wLista = new TInconsistencias_KVT(&prDono);
  m.SetInconsistenciaKVT(wLista);
  m.SetCodEmp(1);
  m.SetDataIni(EncodeDate(2024, 3, 1));
  m.SetDataFim(EncodeDate(2024, 3, 31));
  m.SetTipoISS(prTipoISS);
  m.setTipoImportacaoAutomatica(prTipo);
  TListaArquivosNFSe wArquivos;
  int wId = 0;
  // Capture-service contents are numbered 1, 2, 3 in the order given; in other kinds of run the
  // number stays 0.
  for (const auto& a : prArquivos) wArquivos.push_back({a, prTipo == tiaPulvo ? ++wId : 0});
  m.SetListaArquivos(&wArquivos);
  m.Execute();
  TResultadoTexto r;
  if (TClientDataSet* d = m.GetCdsFieldsImp())
    for (d->First(); !d->Eof(); d->Next()) {
      TLinhaTexto l;
      for (int i = 0; i < d->FieldCount(); ++i) l[d->FieldName(i)] = CelulaTexto(d->Value(d->FieldName(i)));
      r.Linhas.push_back(l);
    }
  if (TLancamentoServicoMGR* L = m.GetDAOLancServ())
    for (L->First(); !L->Eof(); L->Next())
      r.Lancamentos.push_back(L->CampoTexto("BDNUMDOCINI") + "|" + std::to_string(L->CampoInteiro("BDTIPLAN")) + "|" +
                              std::to_string(L->CampoInteiro("BDCODSITNF")) + "|" +
                              L->FieldByName("BDVALORNOTA").AsCurrency().ToFixed(2, '.'));
  for (const auto& i : wLista->Itens()) r.Mensagens.push_back(i.FMensagem);
  // Called while the file list is still attached, so the callback sees the manager as the run left
  // it.
  if (prDepois) prDepois(m);
  // wArquivos is a local, so the manager must let go of its address before the return.
  m.SetListaArquivos(nullptr);
  return r;
}

bool TMenorSemCaixa::operator()(const std::string& a, const std::string& b) const {
  return UpperCase(a) < UpperCase(b);
}

std::string Coluna(const std::string& prTexto, size_t prTamanho) {
  std::string w = prTexto.substr(0, std::min(prTexto.size(), prTamanho));
  return w + std::string(prTamanho - w.size(), ' ');
}

std::string Zeros(const std::string& prTexto, size_t prTamanho) {
  // Unlike Coluna, a longer text is kept whole: "7" in 3 gives "007", but "12345" in 3 stays
  // "12345".
  return prTexto.size() >= prTamanho ? prTexto : std::string(prTamanho - prTexto.size(), '0') + prTexto;
}

std::string LinhaPosicional(size_t prTamanho, const std::vector<std::pair<size_t, std::string>>& prCampos) {
  std::string w(prTamanho, ' ');
  for (const auto& [p, t] : prCampos) {
    // Positions start at 1. A field past the end lengthens the line: "ABC" at 9 in a line of 10
    // needs 8 + 3 = 11 characters. Where fields overlap, the later one wins.
    if (w.size() < p - 1 + t.size()) w.resize(p - 1 + t.size(), ' ');
    w.replace(p - 1, t.size(), t);
  }
  return w;
}

std::string GravaArquivoTexto(const std::string& prNome, const std::string& prConteudo) {
  // Binary mode keeps line endings as given. The temporary stream closes at the end of the
  // statement, before the name is returned.
  std::ofstream(prNome, std::ios::binary) << prConteudo;
  return prNome;
}

}  // namespace escrita::teste
